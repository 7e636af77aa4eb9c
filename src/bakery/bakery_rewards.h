#pragma once
// Where the bakery hands its rewards over: the star that flies from a customer
// to the star counter, and the level won. Today both play out here (a star of
// our own on a plain flight; the coins booked and the level ended into the
// success popup); the reward items and the success popup can take them over by
// replacing `flyStar` and `levelWon`.

#include <functional>
#include <string>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Qorbin {

struct BakeryRewards {
    static constexpr int kStarsPerCoin = 2;  // a won level pays one coin per two stars, rounded up
    static constexpr float kStarFlightSeconds = 0.6f;

    struct StarFlight {
        engine::Scene* scene = nullptr;
        engine::GameObject* layer = nullptr;    // UI parent of the flying star
        std::string starTemplate;               // the star's template path
        engine::Vec3 from;                      // UI world position (screen px) it leaves from
        engine::GameObject* counter = nullptr;  // where it lands
        std::function<void()> onArrive;         // adds it to the counter
    };

    // One star's flight (default: DefaultFlyStar).
    inline static std::function<void(const StarFlight&)> flyStar;
    // Every customer served with `stars` earned (default: DefaultLevelWon).
    inline static std::function<void(int stars)> levelWon;

    static void FlyStar(engine::Scene& scene, engine::GameObject* layer, const std::string& starTemplate,
                        engine::Vec3 from, engine::GameObject* counter, std::function<void()> onArrive);
    static void LevelWon(int stars);

    // A star from the template (or a plain one) at `from`, a hop up, then to the counter in 0.6 s.
    static void DefaultFlyStar(const StarFlight& flight);
    // The coins for the stars booked, then the level ends as a finished level does: the
    // profile moves on and the success popup follows.
    static void DefaultLevelWon(int stars);
    static int CoinsForStars(int stars) { return stars <= 0 ? 0 : (stars + kStarsPerCoin - 1) / kStarsPerCoin; }
};

}  // namespace Qorbin
