#pragma once
// The prize of a spin of the wheel of fortune from the moment the spin is
// paid for until the prize is paid out. A spin draws its sector when it is
// paid for (coins charged, a free spin or a video used) and stores the prize
// with that cost in one save; paying the prize removes the entry in the save
// that pays it. A run that ends in between (killed, crashed, the device off)
// leaves the entry, and the next start pays it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace FortuneUnpaidPrize {

/// A plain store entry: "KIND SECTOR PAYS AMOUNT", e.g. "coins 3 coins 1500"
/// (KIND free, video or coins; PAYS coins, fuel or none), as the spin's
/// trace line writes it.
inline constexpr const char* kKey = "fortuneUnpaidPrize";

struct Prize {
    std::string kind;  ///< "free", "video" or "coins"
    int sector = 0;
    std::string pays;  ///< "coins", "fuel" or "none"
    int amount = 0;
    bool operator==(const Prize&) const = default;
};

/// A wheel's prizes stay well below this.
inline constexpr int kMaxAmount = 1'000'000;
inline constexpr int kMaxSector = 255;

std::string Format(const Prize& prize);
/// The prize of a stored text; nothing unless the whole text is one in the
/// stored form, with its numbers in range.
std::optional<Prize> Parse(std::string_view text);

/// Stores the prize (no flush).
void Store(const Prize& prize);
/// Forgets it (no flush).
void Clear();

/// Pays a prize owed, if any: coins to the purse, fuel through `addFuel`,
/// traced as the spin's own line; takes it out of the store without a save,
/// so that the caller saves the payment and the removal at once. An entry
/// that cannot be read is logged, removed and saved. The prize it paid.
std::optional<Prize> PayOwed(const std::function<void(int amount)>& addFuel);

/// At start-up: pays a prize a run left unpaid (coins to the purse, fuel to
/// the tank), traced as the spin's own line, removes the entry and saves.
/// An entry that cannot be read is logged and removed. True when it paid.
bool PayAtStart();

}  // namespace FortuneUnpaidPrize
