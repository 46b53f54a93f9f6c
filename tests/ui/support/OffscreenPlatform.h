// What the GUI tests and the benchmarks need of Qt's offscreen platform and
// the program does not. The header names no Qt types, so the benchmarks use
// it without Qt of their own.
#pragma once

class TForm;

// Drops the warnings the windowless platform gives for every window feature
// it lacks; other messages still reach the log. Call before Qt starts.
void QuietPlatformWarnings();

// Shows the form and waits until its window can be painted, so that a
// Repaint draws at once.
void ShowPaintable(TForm& form);
