// The escapers that every page writer puts the user's text through.
#include "web/Escape.h"

#include <gtest/gtest.h>

using namespace kv::web;

namespace {

TEST(Escape, HostileTextStaysTextInEachPlace)
{
    // The ready-made entity at the end must come out as text too, so its ampersand is escaped
    // again.
    const QString hostile = QStringLiteral("</p><script>alert('x')</script>\"&amp;");
    EXPECT_EQ(htmlText(hostile),
              "&lt;/p&gt;&lt;script&gt;alert('x')&lt;/script&gt;\"&amp;amp;");
    EXPECT_EQ(htmlAttr(hostile),
              "&lt;/p&gt;&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&quot;&amp;amp;");
    const QString js = jsString(hostile + "\\\n" + QChar(0x2028));
    // The backslash is not in this list, because the escapes themselves begin with one.
    for (const char* bad : {"\"", "'", "<", ">", "&", "\n"})
        EXPECT_FALSE(js.contains(QLatin1String(bad))) << bad << " in " << js.toStdString();
    EXPECT_EQ(jsString("a\"b\\c\n"), "a\\u0022b\\u005cc\\u000a");
    EXPECT_EQ(jsString(QString::fromUtf8("Grüße")), QString::fromUtf8("Grüße"));
}

TEST(Escape, QueryValuesArePercentEncoded)
{
    // A space becomes %20, not a plus sign, and é gives two codes, one for each of its UTF-8
    // bytes.
    EXPECT_EQ(urlQueryValue("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
    EXPECT_EQ(urlQueryValue("safe-._~09AZ"), "safe-._~09AZ");
}

TEST(Escape, WebAddressesAreHttpOrHttpsOnly)
{
    struct Case { const char* text; bool web; };
    // The scheme may be in any case but has to be there, and a host must follow it. A space or
    // line break refuses the whole text.
    const Case cases[] = {
        {"http://example.com", true},
        {"HTTPS://Example.com/a?b=c", true},
        {"https://example.com/path#frag", true},
        {"javascript:alert(1)", false},
        {"JavaScript://example.com/%0aalert(1)", false},
        {"file:///etc/passwd", false},
        {"data:text/html,<b>x</b>", false},
        {"ftp://example.com", false},
        {"http://", false},
        {"example.com", false},
        {"http://exa mple.com", false},
        {"http://example.com/\nx", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isWebUrl(c.text), c.web) << c.text;
}

TEST(Escape, MailAddressesHoldNothingThatEndsAnAttributeOrLine)
{
    struct Case { const char* text; bool mail; };
    // There must be exactly one @ with text on both sides. The domain needs no dot, as in
    // localhost, but may not start with one or have two in a row.
    const Case cases[] = {
        {"me@example.org", true},
        {"first.last+tag@mail.example.co.uk", true},
        {"me@localhost", true},
        {"", false},
        {"me", false},
        {"@example.org", false},
        {"me@", false},
        {"me@@example.org", false},
        {"a@b@example.org", false},
        {"me\"@example.org", false},
        {"me@example.org\"><script>", false},
        {"<me@example.org>", false},
        {"me@example.org\nBcc: you@example.org", false},
        {"me @example.org", false},
        {"me@.example.org", false},
        {"me@example..org", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isMailAddress(c.text), c.mail) << c.text;
}

}  // namespace
