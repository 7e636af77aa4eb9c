#pragma once
// The stand-in scene shown until the game's own scene exists: one of each
// engine piece, so a screenshot shows that they work together.
//   donut          an SVG sprite moving left and right on a yoyo tween, wobbling
//   donutString    a line from a pin to the donut, following it every frame
//   donutSparkles  a looping particle burst around the donut
//   waveTitle      a text whose letters wave (per-character offsets)
//   demoButton     clicking plays "Sounds/button_click", bursts crumbs and
//                  counts the clicks on its label demoButtonLabel ("Clicks: N")
// Remove this file pair (and its call in app.cpp) when the game arrives.

namespace engine {
class Scene;
}

namespace Qorbin::App {

// Builds the demo into `scene` (a camera, the world objects and one canvas).
void BuildDemoScene(engine::Scene& scene);

}  // namespace Qorbin::App
