#pragma once
// The stand-in scene shown until the game's own scene exists: one of each
// engine piece, so a screenshot shows that they work together.
//   donut          an SVG sprite (the logo, else Demo/donut) swinging left and
//                  right on a yoyo tween, wobbling; plate, pin, wallpaper behind
//   donutString    a line from a pin to the donut, following it every frame
//   donutSparkles  a looping particle burst around the donut
//   waveTitle      a text whose letters wave (per-character offsets)
//   demoButton     clicking plays "Sounds/button_click", bursts crumbs and
//                  counts the clicks on its label demoButtonLabel ("Clicks: N")
// Shown with --demo; remove this file pair (and its call in app.cpp) when
// nothing needs it any more.

namespace engine {
class Scene;
}

namespace Qorbin::App {

// Builds the demo into `scene` (a camera, the world objects and one canvas).
void BuildDemoScene(engine::Scene& scene);

}  // namespace Qorbin::App
