// "MediaLinks.txt": nine "Key=address" lines in a fixed order.
#include "web/MediaLinksFile.h"
#include "web/WebSettings.h"

#include "base/PrefTestFixture.h"

using namespace kv::web;

namespace {

using PrefMediaLinks = PrefTest;

TEST_F(PrefMediaLinks, RoundTripInTheExactFormat)
{
    // A reference into the app's settings, so clearing links further down clears what the app
    // itself holds.
    auto& links = app.web.mediaLinkDefaults;
    links[MediaLinkFacebook] = "https://facebook.example/anna";
    links[MediaLinkEmail] = "anna@example.org";
    links[MediaLinkWWW] = "https://example.org/index.html?a=1&b=2";
    links[MediaLinkOther] = "  spaced  ";
    ASSERT_TRUE(WriteMediaLinksFile(app.web, app.paths));
    // Kinds without an address still get their "Key=" line, which keeps the file at nine lines.
    // Blanks around a value are written as they are and must come back on reading.
    EXPECT_EQ(get("MediaLinks.txt"),
              "Facebook=https://facebook.example/anna\nYoutube=\nLinkedIn=\nPinterest=\n"
              "Twitter=\nInstagram=\nEmail=anna@example.org\n"
              "WWW=https://example.org/index.html?a=1&b=2\nOther=  spaced  \n");
    // This has to be a copy taken before the clearing; a second reference would be emptied along
    // with links, and the comparison would prove nothing.
    const auto written = links;
    links = {};
    LoadMediaLinks(app.web, app.paths);
    EXPECT_EQ(links, written);
}

struct MediaCase {
    // Parameterised tests show the case by its name.
    friend void PrintTo(const MediaCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    const char* file;
    const char* youtube;
    const char* email;
};
// Keys must match in letter case, and a line is split at its first "=", so an address may contain
// more of them. Lines that don't fit are skipped without stopping the reading.
const MediaCase kMediaCases[] = {
    {"lower_case_key_skipped", "youtube=y\nEMAIL=e\n", "", ""},
    {"line_without_equals_skipped", "Youtube y\n", "", ""},
    {"empty_key_skipped", "=y\n", "", ""},
    {"unknown_key_skipped", "Tube=y\nMail=e\n", "", ""},
    {"later_line_wins", "Youtube=first\nYoutube=second\n", "second", ""},
    {"value_keeps_equals", "Youtube=https://y.example/watch?v=abc\n", "https://y.example/watch?v=abc",
     ""},
    {"value_not_cut_at_256",
     "Email=0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890"
     "1234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234"
     "5678901234567890123456789012345678901234567890123456789012345678901234567890@x\n",
     "",
     "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890"
     "1234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234"
     "5678901234567890123456789012345678901234567890123456789012345678901234567890@x"},
    {"windows_line_ends", "Youtube=y\r\nEmail=e\r\n", "y", "e"},
    {"empty_file_gives_empty_links", "", "", ""},
};

class PrefMediaLinkLines : public PrefTest, public ::testing::WithParamInterface<MediaCase> {};

TEST_P(PrefMediaLinkLines, ReadAsExpected)
{
    const MediaCase& c = GetParam();
    // Every address starts with leftover text, so the cases that expect empty ones prove that
    // loading clears the old values before it reads the file.
    app.web.mediaLinkDefaults.fill("left over");
    put("MediaLinks.txt", c.file);
    LoadMediaLinks(app.web, app.paths);
    EXPECT_EQ(app.web.mediaLinkDefaults[MediaLinkYoutube], QString::fromUtf8(c.youtube));
    EXPECT_EQ(app.web.mediaLinkDefaults[MediaLinkEmail], QString::fromUtf8(c.email));
    // No case has an "Other" line, so this address shows the clearing in every run.
    EXPECT_TRUE(app.web.mediaLinkDefaults[MediaLinkOther].isEmpty());
    EXPECT_EQ(get("MediaLinks.txt"), c.file);  // reading never rewrites
}
// The case names become part of the test names, so they must be unique and hold nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pref, PrefMediaLinkLines, ::testing::ValuesIn(kMediaCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
