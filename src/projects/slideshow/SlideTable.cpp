/*
 * Keeps the slide table in order: appending, moving, deleting and clearing slides, and finding
 * free names for their picture files. Slides fill slots 1 to SlideCount without gaps, while slot 0
 * lies outside the show. Each function that changes the sequence ends in SyncSlideList, which
 * brings ssCount and the list of file names back in line with the table.
 */
#include "projects/slideshow/SlideTable.h"

#include "page/WorkingFolder.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace kv::page;

namespace kv::projects {

namespace {

bool isSlide(const PageProjectSettings& m, int k)
{
    return k >= 1 && k <= SlideCount(m);
}

void removeWorkingPicture(const WorkingFolder& folder, const QString& name)
{
    if (name.isEmpty())
        return;
    if (const std::optional<QString> path = folder.filePath(name))
        QFile::remove(*path);
}

}  // namespace

SlideRecord SlideAt(const PageProjectSettings& m, int k)
{
    // An index out of range reads the nearest slot, whereas SetSlide ignores it, so that a bad
    // index cannot overwrite another slide.
    return m.slides[size_t(std::clamp(k, 0, kSlideLimit))];
}

void SetSlide(PageProjectSettings& m, int k, const SlideRecord& slide)
{
    if (k < 0 || k > kSlideLimit)
        return;
    m.slides[size_t(k)] = slide;
}

int SlideCount(const PageProjectSettings& m)
{
    return std::clamp(m.ssEditCount, 0, kSlideLimit);
}

void SyncSlideList(PageProjectSettings& m)
{
    // The count is limited first because the loop below uses it as an index. Slide k ends up at
    // position k - 1 of the list.
    m.ssEditCount = SlideCount(m);
    m.ssCount = m.ssEditCount;
    m.ssEditorFiles.clear();
    for (int k = 1; k <= m.ssEditCount; ++k)
        m.ssEditorFiles << m.slides[size_t(k)].image;
}

bool AppendSlide(PageProjectSettings& m, const SlideRecord& slide)
{
    const int k = SlideCount(m) + 1;
    if (k > kSlideLimit)
        return false;
    SetSlide(m, k, slide);
    m.ssEditCount = k;
    SyncSlideList(m);
    return true;
}

int MoveSlide(PageProjectSettings& m, int k, int delta)
{
    const int to = k + delta;
    // Only neighbours trade places: slide 3 with delta -1 swaps with 2 and returns 2. A return of
    // 0 can mean failure because no slide has that number.
    if ((delta != 1 && delta != -1) || !isSlide(m, k) || !isSlide(m, to))
        return 0;
    const SlideRecord moving = SlideAt(m, k);
    SetSlide(m, k, SlideAt(m, to));
    SetSlide(m, to, moving);
    SyncSlideList(m);
    return to;
}

bool DeleteSlide(PageProjectSettings& m, const WorkingFolder& folder, int k)
{
    if (!isSlide(m, k))
        return false;
    const int count = SlideCount(m);
    // The file goes first, since the shift below overwrites the record that names it.
    removeWorkingPicture(folder, m.slides[size_t(k)].image);
    for (int i = k; i < count; ++i)
        SetSlide(m, i, SlideAt(m, i + 1));
    // With 5 slides, deleting 2 moves 3, 4 and 5 down and leaves slot 5 as a duplicate of slot 4.
    // If it stayed, ClearSlides and IsFreeSlideName, which look past the count, would still find
    // its name.
    SetSlide(m, count, SlideRecord());
    m.ssEditCount = count - 1;
    SyncSlideList(m);
    return true;
}

void ClearSlides(PageProjectSettings& m, const WorkingFolder& folder)
{
    // Runs over all slots, not just the counted ones, so records beyond the count are emptied too.
    for (int k = 1; k <= kSlideLimit; ++k) {
        removeWorkingPicture(folder, m.slides[size_t(k)].image);
        SetSlide(m, k, SlideRecord());
    }
    SetSlide(m, 0, SlideRecord());
    m.ssEditCount = 0;
    SyncSlideList(m);
}

bool IsFreeSlideName(const PageProjectSettings& m, const WorkingFolder& folder,
                     const QString& name)
{
    // Case is ignored because names differing only in case are one file on some file systems.
    for (int k = 0; k <= kSlideLimit; ++k)
        if (m.slides[size_t(k)].image.compare(name, Qt::CaseInsensitive) == 0)
            return false;
    const std::optional<QString> path = folder.filePath(name);
    return path && !QFile::exists(*path);
}

// The name is only chosen, not reserved: until it is stored in the table or its file exists,
// another call may return it again. The result is empty when every number is taken.
QString DrawSlideName(const PageProjectSettings& m, const WorkingFolder& folder,
                      QRandomGenerator& generator)
{
    // At most a hundred slides and their pasted sources hold names, out of 9899: a free
    // one comes within a few draws. A folder crowded by other means is searched in order.
    for (int draw = 0; draw < 1000; ++draw) {
        const QString name =
            QStringLiteral("SSImage%1.png").arg(generator.bounded(101, 10000));
        if (IsFreeSlideName(m, folder, name))
            return name;
    }
    for (int n = 101; n < 10000; ++n) {
        const QString name = QStringLiteral("SSImage%1.png").arg(n);
        if (IsFreeSlideName(m, folder, name))
            return name;
    }
    return QString();
}

QString SlideListName(const page::PageProjectSettings& m, int k)
{
    if (k < 1 || k > kMaxSlides)
        return QString();
    const QString source = QFileInfo(m.slides[size_t(k)].fileSpec).fileName();
    // Falls back to the working picture's name when fileSpec is empty or ends in a slash.
    return source.isEmpty() ? m.slides[size_t(k)].image : source;
}

}  // namespace kv::projects
