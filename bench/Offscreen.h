// The user interface on the offscreen platform, for the drawing benchmarks.
#pragma once

// ShowPaintable, from the support that links Qt for the tests and benchmarks.
#include "tests/ui/support/OffscreenPlatform.h"

// Starts the application on the offscreen platform, without the warnings that
// platform gives for every window feature it lacks. Call before any form exists.
void StartOffscreenApplication();
