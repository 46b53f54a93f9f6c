// The user interface on the offscreen platform, for the drawing benchmarks.
#pragma once

#include "platform/ui/Forms.h"

// Starts the application on the offscreen platform, without the warnings that
// platform gives for every window feature it lacks. Call before any form exists.
void StartOffscreenApplication();

// Shows the form and waits until its window can be painted, so that a
// Repaint draws at once.
void ShowPaintable(TForm& form);
