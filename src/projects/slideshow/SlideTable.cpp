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

SlideFields SlideAt(const PageProjectSettings& m, int k)
{
    const size_t i = size_t(std::clamp(k, 0, kSlideLimit));
    return {m.ssImages[i],          m.ssFileSpecs[i],        m.ssCaptionUppers[i],
            m.ssCaptionLowers[i],   m.ssCaptionOutlines[i],  m.ssCaptionColors[i],
            m.ssCaptionSemis[i],    m.ssCaptionBanners[i],   m.ssCaptionTextSizes[i],
            m.ssIsPano[i]};
}

void SetSlide(PageProjectSettings& m, int k, const SlideFields& f)
{
    if (k < 0 || k > kSlideLimit)
        return;
    const size_t i = size_t(k);
    m.ssImages[i] = f.image;
    m.ssFileSpecs[i] = f.fileSpec;
    m.ssCaptionUppers[i] = f.captionUpper;
    m.ssCaptionLowers[i] = f.captionLower;
    m.ssCaptionOutlines[i] = f.captionOutline;
    m.ssCaptionColors[i] = f.captionColor;
    m.ssCaptionSemis[i] = f.captionSemi;
    m.ssCaptionBanners[i] = f.captionBanner;
    m.ssCaptionTextSizes[i] = f.captionTextSize;
    m.ssIsPano[i] = f.isPano;
}

int SlideCount(const PageProjectSettings& m)
{
    return std::clamp(m.ssEditCount, 0, kSlideLimit);
}

void SyncSlideList(PageProjectSettings& m)
{
    m.ssEditCount = SlideCount(m);
    m.ssCount = m.ssEditCount;
    m.ssEditorFiles.clear();
    for (int k = 1; k <= m.ssEditCount; ++k)
        m.ssEditorFiles << m.ssImages[size_t(k)];
}

bool AppendSlide(PageProjectSettings& m, const SlideFields& fields)
{
    const int k = SlideCount(m) + 1;
    if (k > kSlideLimit)
        return false;
    SetSlide(m, k, fields);
    m.ssEditCount = k;
    SyncSlideList(m);
    return true;
}

int MoveSlide(PageProjectSettings& m, int k, int delta)
{
    const int to = k + delta;
    if ((delta != 1 && delta != -1) || !isSlide(m, k) || !isSlide(m, to))
        return 0;
    const SlideFields moving = SlideAt(m, k);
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
    removeWorkingPicture(folder, m.ssImages[size_t(k)]);
    for (int i = k; i < count; ++i)
        SetSlide(m, i, SlideAt(m, i + 1));
    SetSlide(m, count, SlideFields());
    m.ssEditCount = count - 1;
    SyncSlideList(m);
    return true;
}

void ClearSlides(PageProjectSettings& m, const WorkingFolder& folder)
{
    for (int k = 1; k <= kSlideLimit; ++k) {
        removeWorkingPicture(folder, m.ssImages[size_t(k)]);
        SetSlide(m, k, SlideFields());
    }
    SetSlide(m, 0, SlideFields());
    m.ssEditCount = 0;
    SyncSlideList(m);
}

bool IsFreeSlideName(const PageProjectSettings& m, const WorkingFolder& folder,
                     const QString& name)
{
    for (int k = 0; k <= kSlideLimit; ++k)
        if (m.ssImages[size_t(k)].compare(name, Qt::CaseInsensitive) == 0)
            return false;
    const std::optional<QString> path = folder.filePath(name);
    return path && !QFile::exists(*path);
}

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
    const QString source = QFileInfo(m.ssFileSpecs[size_t(k)]).fileName();
    return source.isEmpty() ? m.ssImages[size_t(k)] : source;
}

}  // namespace kv::projects
