/*
 * Hides Box2D's waiting moves by setting their count to zero while proxies are destroyed, and
 * later joins the saved entries with those added meanwhile. BeforeProxiesGo has to run while the
 * fixture still holds its proxies, since it reads their ids from it. Restore ends the round, and a
 * later removal may start a new one.
 */
#include "engine/physics/BroadPhaseMoves.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Box2D offers no call to read or set its list of moved proxies; an explicit
// instantiation may name private members, and hands out pointers to them.
template <class Tag, typename Tag::type Member>
struct Reach {
    // Each explicit instantiation below defines one MemberOf; the friend declaration in its tag
    // lets a call find it by argument, so MemberOf(MoveCount{}) gives the pointer to m_moveCount.
    friend typename Tag::type MemberOf(Tag) { return Member; }
};

struct MoveBuffer {
    using type = int32* b2BroadPhase::*;
    friend type MemberOf(MoveBuffer);
};
struct MoveCapacity {
    using type = int32 b2BroadPhase::*;
    friend type MemberOf(MoveCapacity);
};
struct MoveCount {
    using type = int32 b2BroadPhase::*;
    friend type MemberOf(MoveCount);
};
struct FixtureProxies {
    using type = b2FixtureProxy* b2Fixture::*;
    friend type MemberOf(FixtureProxies);
};
struct FixtureProxyCount {
    using type = int32 b2Fixture::*;
    friend type MemberOf(FixtureProxyCount);
};

template struct Reach<MoveBuffer, &b2BroadPhase::m_moveBuffer>;
template struct Reach<MoveCapacity, &b2BroadPhase::m_moveCapacity>;
template struct Reach<MoveCount, &b2BroadPhase::m_moveCount>;
template struct Reach<FixtureProxies, &b2Fixture::m_proxies>;
template struct Reach<FixtureProxyCount, &b2Fixture::m_proxyCount>;

}  // namespace

void BroadPhaseMoves::BeforeProxiesGo(const b2Fixture& fixture) {
    const int32 proxies = fixture.*MemberOf(FixtureProxyCount{});
    if (proxies == 0) return;
    if (!active_) {
        int32& count = broadPhase_.*MemberOf(MoveCount{});
        // In a short list Box2D's own search blanks the entries, so no id needs recording.
        if (count < kSetAsideFrom) return;
        const int32* buffer = broadPhase_.*MemberOf(MoveBuffer{});
        head_.assign(buffer, buffer + count);
        // Box2D searches only as far as count, so from here it sees just the entries added later.
        count = 0;
        active_ = true;
    }
    const b2FixtureProxy* p = fixture.*MemberOf(FixtureProxies{});
    for (int32 i = 0; i < proxies; ++i) gone_.push_back(p[i].proxyId);
}

void BroadPhaseMoves::BeforeProxiesGo(const b2Body& body) {
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) BeforeProxiesGo(*f);
}

void BroadPhaseMoves::Restore() {
    if (!active_) return;
    active_ = false;
    // Box2D blanks every entry of a proxy it destroys; the head's entries of
    // the proxies gone since it was set aside are blanked here.
    std::sort(gone_.begin(), gone_.end());
    // Only head_ is blanked: an id freed and then given to a new proxy has its entry in the live
    // part, which must stay.
    for (int32& id : head_)
        if (std::binary_search(gone_.begin(), gone_.end(), id)) id = b2BroadPhase::e_nullProxy;
    int32*& buffer = broadPhase_.*MemberOf(MoveBuffer{});
    int32& capacity = broadPhase_.*MemberOf(MoveCapacity{});
    int32& count = broadPhase_.*MemberOf(MoveCount{});
    const auto head = static_cast<int32>(head_.size());
    const int32 total = head + count;
    if (total > capacity) {
        // With capacity 512, a head of 500 and 40 live entries, total is 540 and grown becomes
        // 1024. The memory comes from b2Alloc because Box2D frees this buffer itself.
        int32 grown = std::max(capacity, 16);
        while (grown < total) grown *= 2;
        auto* bigger = static_cast<int32*>(b2Alloc(grown * static_cast<int32>(sizeof(int32))));
        std::memcpy(bigger + head, buffer, static_cast<std::size_t>(count) * sizeof(int32));
        b2Free(buffer);
        buffer = bigger;
        capacity = grown;
    } else {
        // The ranges may overlap, hence memmove; it must run before the head is written over the
        // front.
        std::memmove(buffer + head, buffer, static_cast<std::size_t>(count) * sizeof(int32));
    }
    std::memcpy(buffer, head_.data(), static_cast<std::size_t>(head) * sizeof(int32));
    count = total;
    head_.clear();
    gone_.clear();
}

}  // namespace engine
