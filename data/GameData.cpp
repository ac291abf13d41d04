/*
 * Fills the gaps of a record around each JSON conversion and keeps the coin balance in range.
 * Filling walks the JSON field list and recurses through optionals, lists and nested records, so a
 * member missing from that list is neither filled, converted nor compared.
 */
#include "data/GameData.h"

#include "platform/serialization/FieldTraits.h"

#include <algorithm>
#include <limits>
#include <type_traits>
#include <utility>

namespace {

using FieldTraits::IsOptional;
using FieldTraits::IsVector;

template <typename M>
void MakePresent(M& value)
{
    if constexpr (IsOptional<M>::value) {
        if (!value)
            value.emplace();
        MakePresent(*value);
    } else if constexpr (IsVector<M>::value) {
        // Plain numbers and texts have nothing absent inside them, so only lists of records are
        // walked.
        if constexpr (JsonRecord<typename M::value_type>) {
            for (auto& element : value)
                MakePresent(element);
        }
    } else if constexpr (JsonRecord<M>) {
        JsonUtility::VisitMembers(value, [](std::string_view, auto& member) { MakePresent(member); });
    }
}

} // namespace

std::string GameData::ToJson(const GameData& record)
{
    // Filled on a copy, so the caller's absent members stay absent.
    GameData present = record;
    present.FillAbsent();
    return JsonUtility::ToJson(present);
}

std::optional<GameData> GameData::FromJson(std::string_view text)
{
    JsonReadResult<GameData> read = JsonUtility::FromJson<GameData>(text);
    if (!read)
        return std::nullopt;
    read.value->FillAbsent();
    return std::move(read.value);
}

void GameData::FillAbsent()
{
    JsonUtility::VisitMembers(*this, [](std::string_view, auto& member) { MakePresent(member); });
}

std::int32_t GameData::AddCoins(std::int64_t coins)
{
    constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
    const std::int64_t balance = myGameCoins;
    // Summed in 64 bits before clamping: a balance of 30 with -50 gives -20, raised to 0, while -5
    // with -10 stays at -5.
    std::int64_t result = std::min(balance + coins, kMost);
    if (coins < 0)
        result = std::max(result, std::min<std::int64_t>(balance, 0));
    myGameCoins = static_cast<std::int32_t>(result);
    return myGameCoins;
}

std::int32_t GameData::ListEntrySets(std::string_view field) const
{
    const auto it = m_listEntrySets.find(field);
    return it == m_listEntrySets.end() ? 0 : it->second;
}

bool operator==(const GameData& a, const GameData& b)
{
    bool same = true;
    JsonUtility::VisitFields<GameData>([&](const auto& field) {
        same = same && a.*field.member == b.*field.member;
    });
    return same;
}
