#pragma once
// What a bakery level file adds to the Level record: its customers' orders.
// The level controller reads the same file as a Level (unknown keys ignored);
// the bakery reads it as this record:
//
//   {"levelType": 2, ..., "customers": [{"order": [{"kind": 0, "amount": 4}]},
//                                       {"order": [{"kind": 1, "amount": 3}, {"kind": 2, "amount": 2}]}]}
//
// kind is BakeryProductItem::ItemType as an integer (Cupcake 0, Coffee 1,
// Macaron 2, ChocolateCookie 3).

#include <string>
#include <vector>

#include "bakery/bakery_customer.h"
#include "engine/storage/json_record.h"

namespace Qorbin {

struct BakeryOrderLine {
    ItemType kind = ItemType::None;
    int amount = 0;
};
CRUMBELLE_RECORD(BakeryOrderLine, kind, amount)

struct BakeryCustomerRecord {
    std::vector<BakeryOrderLine> order;
};
CRUMBELLE_RECORD(BakeryCustomerRecord, order)

struct BakeryLevel {
    std::vector<BakeryCustomerRecord> customers;
};
CRUMBELLE_RECORD(BakeryLevel, customers)

// At most this many customers stand at the counter (the portraits ch1 to ch3).
inline constexpr int kMaxBakeryCustomers = 3;
// At most this many of one kind in one order.
inline constexpr int kMaxBakeryAmount = 30;

// The orders of a level file's text, checked: known kinds, amounts 1..30, each kind
// once per customer, 1 to 3 customers with an order each. Anything else is
// logged with `source` and gives the default orders (15 cupcakes; 10 coffees
// and 10 macarons; 15 chocolate cookies).
std::vector<BakeryOrder> ReadBakeryOrders(const std::string& text, const std::string& source);
// The default orders.
std::vector<BakeryOrder> DefaultBakeryOrders();
// Why `level` cannot be played, in one line; empty when it can.
std::string BakeryLevelProblem(const BakeryLevel& level);

}  // namespace Qorbin
