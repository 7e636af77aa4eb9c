/*
 * Projects the board's tiles and the wheel's balls through the main camera into screen pixels, so
 * that a lesson can cut holes around them and place its card. The board and wheel rectangles are
 * built from the single-object conversions. Nothing is cached, so a result is good until the
 * board, wheel or camera moves.
 */
#include "tutorial/tutorial_screen.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "puzzle/game_manager.h"
#include "puzzle/letter_ball.h"
#include "puzzle/puzzle_manager.h"
#include "puzzle/tile.h"
#include "tutorial/tutorial_layout.h"

namespace Qorbin::TutorialScreen {

using engine::Rect;
using engine::Vec3;

void SetLetters(bool active) {
    if (PuzzleManager* wheel = PuzzleManager::instance()) wheel->SetActiveLetterBalls(active);
}

// A scale of 0.5 gives 2 units per pixel; a zero or negative scale falls back to 1 instead of
// dividing by zero.
float UnitsPerPixel(const engine::GameObject& object) {
    const float s = object.transform().lossyScale().x;
    return s > 0 ? 1 / s : 1;
}

Vec3 ScreenOf(const engine::Transform& world) {
    Vec3 p = world.position();
    if (engine::Camera* cam = engine::Camera::main()) p = cam->WorldToScreenPoint(p);
    return {p.x, p.y, 0};
}

Rect TileRect(const Tile& tile) {
    const Vec3 c = ScreenOf(tile.transform());
    // The point half a tile to the right, projected too: its distance from the centre is half the
    // width in pixels.
    const Vec3 edge = [&] {
        Vec3 p = tile.transform().position() + Vec3{Tile::kSize / 2 * tile.transform().lossyScale().x, 0, 0};
        if (engine::Camera* cam = engine::Camera::main()) p = cam->WorldToScreenPoint(p);
        return p;
    }();
    const float half = std::max(1.0f, edge.x - c.x);
    return {c.x - half, c.y - half, half * 2, half * 2};
}

std::optional<Rect> BoardRect() {
    GameManager* game = GameManager::TryInstance();
    if (!game || game->tiles.empty()) return std::nullopt;
    std::vector<Rect> tiles;
    for (Tile* t : game->tiles) tiles.push_back(TileRect(*t));
    return TutorialLayout::Bounds(tiles);
}

std::optional<Rect> WheelRect() {
    PuzzleManager* wheel = PuzzleManager::instance();
    if (!wheel || wheel->letters.empty()) return std::nullopt;
    std::vector<Rect> balls;
    for (LetterBall* ball : wheel->letters) {
        const Vec3 p = ScreenOf(ball->transform());
        balls.push_back({p.x, p.y, 0, 0});
    }
    Rect r = TutorialLayout::Bounds(balls);
    // The balls went in as bare points, so this adds their room: bounds of 300 by 280 grow by 126,
    // and a tiny wheel still counts as 200.
    const float reach = std::max({r.width, r.height, 200.0f});
    // A band across the screen: the wheel and its plate.
    r = TutorialLayout::Grow(r, reach * 0.42f);
    return Rect{-1e5f, r.y, 2e5f, r.height};
}

}  // namespace Qorbin::TutorialScreen
