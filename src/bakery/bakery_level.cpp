/*
 * Turns the text of a level file into the customers' orders, with a fixed set to fall back on.
 * ReadBakeryOrders parses the text, has BakeryLevelProblem look for a fault and only then copies
 * the records into plain orders. One fault rejects the whole file; its good customers are not
 * kept.
 */
#include "bakery/bakery_level.h"

#include <set>

#include "engine/core/log.h"

namespace Qorbin {

std::vector<BakeryOrder> DefaultBakeryOrders() {
    return {{{ItemType::Cupcake, 15}},
            {{ItemType::Coffee, 10}, {ItemType::Macaron, 10}},
            {{ItemType::ChocolateCookie, 15}}};
}

// Stops at the first fault in file order, so the message names one problem even if there are more.
// Customers are counted from 0 in it.
std::string BakeryLevelProblem(const BakeryLevel& level) {
    const int count = int(level.customers.size());
    if (count == 0) return "it has no customers";
    if (count > kMaxBakeryCustomers) {
        return std::to_string(count) + " customers, at most " + std::to_string(kMaxBakeryCustomers) + " fit the counter";
    }
    for (int c = 0; c < count; ++c) {
        const std::string who = "customer " + std::to_string(c);
        const auto& lines = level.customers[std::size_t(c)].order;
        if (lines.empty()) return who + " orders nothing";
        std::set<int> kinds;
        for (const BakeryOrderLine& line : lines) {
            // The range is checked on the integer before KindName is called, so that only known
            // kinds are ever looked up by name.
            const int kind = int(line.kind);
            if (kind < 0 || kind >= BakeryProductItem::kKindCount) return who + " orders an unknown kind " + std::to_string(kind);
            // insert reports false for a kind seen before: with the kinds 1, 2, 1 the third line
            // is refused.
            if (!kinds.insert(kind).second) return who + " orders " + BakeryProductItem::KindName(line.kind) + " twice";
            if (line.amount < 1 || line.amount > kMaxBakeryAmount) {
                return who + " orders " + std::to_string(line.amount) + " " + BakeryProductItem::KindName(line.kind) +
                       ", not 1 to " + std::to_string(kMaxBakeryAmount);
            }
        }
    }
    return {};
}

std::vector<BakeryOrder> ReadBakeryOrders(const std::string& text, const std::string& source) {
    BakeryLevel level;
    if (!engine::FromJson(text, level, source)) {
        engine::Log::Error("Bakery level " + source + ": not readable, the default orders are used");
        return DefaultBakeryOrders();
    }
    if (std::string problem = BakeryLevelProblem(level); !problem.empty()) {
        engine::Log::Error("Bakery level " + source + ": " + problem + "; the default orders are used");
        return DefaultBakeryOrders();
    }
    std::vector<BakeryOrder> orders;
    for (const BakeryCustomerRecord& c : level.customers) {
        BakeryOrder order;
        // The file's line order is kept, and the prompt lists its lines in that same order.
        for (const BakeryOrderLine& line : c.order) order.push_back({line.kind, line.amount});
        orders.push_back(std::move(order));
    }
    return orders;
}

}  // namespace Qorbin
