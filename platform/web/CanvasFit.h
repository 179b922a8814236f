#pragma once

namespace platform::web {

// Where the game's canvas sits in the browser window, in CSS pixels, and the
// size of its drawing buffer in device pixels.
struct CanvasBox {
    double left = 0, top = 0, width = 0, height = 0;
    int pixelWidth = 0, pixelHeight = 0;
};

// The game is laid out for a portrait phone: a window at least as tall as
// 2:3 keeps its own shape (height over width), a wider one gets 2:3, the
// shape of the shortest screen the layout is made for.
double PortraitAspect(double windowWidth, double windowHeight);

// The largest box of that shape (height over width) that fits the window,
// centred, with bars on the sides or above and below. The buffer has the
// box's size times the device pixel ratio, so that it is sharp on dense
// screens. A window of no size gives a box of one pixel.
CanvasBox FitCanvas(double windowWidth, double windowHeight, double devicePixelRatio, double aspect);

} // namespace platform::web
