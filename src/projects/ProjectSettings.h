#pragma once

// The settings of flip books, slideshows and the other multi-page work.
struct ProjectSettings
{
    // Slideshow timing (seconds).
    float ssDuration = 2.5f;
    float ssTransition = 0.75f;
};
