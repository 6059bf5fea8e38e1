#pragma once

#include "family/FamilyData.h"

#include <functional>

namespace kv::family {

// One tree build or fill at a time: the events a build pumps may hold a second click,
// which then starts nothing.
class BuildGuard
{
public:
    explicit BuildGuard(FamilyData& family) : mFamily(family), mOwner(!family.treeBuildRunning)
    {
        mFamily.treeBuildRunning = true;
    }
    ~BuildGuard()
    {
        if (mOwner)
            mFamily.treeBuildRunning = false;
    }
    BuildGuard(const BuildGuard&) = delete;
    BuildGuard& operator=(const BuildGuard&) = delete;
    bool owner() const { return mOwner; }

private:
    FamilyData& mFamily;
    bool mOwner;
};

// The database window's "Computing Tree" panel, hidden again on every way out.
class PanelGuard
{
public:
    explicit PanelGuard(const std::function<void(bool)>& show) : mShow(show)
    {
        if (mShow)
            mShow(true);
    }
    ~PanelGuard()
    {
        if (mShow)
            mShow(false);
    }
    PanelGuard(const PanelGuard&) = delete;
    PanelGuard& operator=(const PanelGuard&) = delete;

private:
    const std::function<void(bool)>& mShow;
};

}  // namespace kv::family
