/*
 * Finds overlapping proxies for Bullet with a uniform grid over x and z; height counts only in the
 * final box test. A proxy is listed in the bucket of each cell it covers or, when it covers too
 * many, on one oversize list. Creating, moving and destroying proxies update the pair cache at
 * once: candidates are gathered from cells, stamped so that each is taken once, tested by box, and
 * applied in order of unique id, so the order of changes does not depend on the grid's layout. Ray
 * and box queries walk the same lists and share the same stamps, so their callbacks must not
 * create, move or destroy proxies or start another query.
 */
#include "platform/physics/GridBroadphase.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <LinearMath/btAabbUtil2.h>

namespace holdout {

namespace {

// Proxies per block. Blocks stay where they are when more are added, so the proxy pointers given
// to Bullet remain valid.
constexpr int BlockSize = 256;
// A proxy that covers more cells than this goes on the oversize list.
constexpr std::int64_t MaxCells = 16;
// Cell coordinates stay within this, so that far or unsound bounds still make sound cells.
constexpr float CellLimit = 1 << 20;
// A power of two, as the masks in Bucket require; the table grows only by doubling.
constexpr std::size_t MinBuckets = 256;
// What a cell's list makes room for when it first grows: about what a crowded cell holds, so that
// walkers passing from cell to cell seldom grow a list once the world has settled.
constexpr std::size_t BucketRoom = 32;
// How far the cells walked for a ray reach past it, for the rounding of the ray's points.
constexpr float RayPad = 0.01f;
// Placement marks: listed in its cells, or a free slot; a proxy on the oversize list has its index there.
constexpr int InCells = -1;
constexpr int Free = -2;

// Both ends are included. The product is taken in 64 bits because a span between the cell limits
// covers about 2^42 cells.
std::int64_t CountOf(int x0, int z0, int x1, int z1) {
    return (static_cast<std::int64_t>(x1) - x0 + 1) * (static_cast<std::int64_t>(z1) - z0 + 1);
}

bool Inside(int x, int z, int x0, int z0, int x1, int z1) {
    return x >= x0 && x <= x1 && z >= z0 && z <= z1;
}

// Grows `into` to hold `box` as well.
template <typename Bounds>
void Enclose(Bounds& into, const Bounds& box) {
    for (int axis = 0; axis < 3; ++axis) {
        into.low[axis] = std::min(into.low[axis], box.low[axis]);
        into.high[axis] = std::max(into.high[axis], box.high[axis]);
    }
}

}  // namespace

// The pair cache is held by reference and must outlive the grid. `quiet` may be null, in which
// case no proxy is quiet.
GridBroadphase::GridBroadphase(btOverlappingPairCache& pairs, QuietTest quiet, float cellSize)
    : _pairs(pairs), _quiet(quiet), _cellSize(cellSize), _inverse(1.0f / cellSize) {
    Rehash(MinBuckets);
}

GridBroadphase::~GridBroadphase() = default;

// With 256 proxies to a block, slot 300 is entry 44 of block 1.
GridBroadphase::Proxy& GridBroadphase::ProxyAt(int slot) const {
    return _blocks[static_cast<std::size_t>(slot / BlockSize)][static_cast<std::size_t>(slot % BlockSize)];
}

// Rounds down rather than toward zero: with cells 4 wide, -0.5 falls in cell -1, not in cell 0
// with 0.5.
int GridBroadphase::CellOf(float coordinate) const {
    float cell = std::floor(coordinate * _inverse);
    // Written as a negated test so that NaN, which fails every comparison, also ends at the lower
    // limit; converting it to int would be undefined.
    if (!(cell > -CellLimit)) cell = -CellLimit;
    if (cell > CellLimit) cell = CellLimit;
    return static_cast<int>(cell);
}

GridBroadphase::Place GridBroadphase::PlaceOf(const Box& box) const {
    return Place{
        CellOf(box.low[0]), CellOf(box.low[2]), CellOf(box.high[0]), CellOf(box.high[2]), InCells, false};
}

bool GridBroadphase::Wide(const Place& place) {
    return CountOf(place.x0, place.z0, place.x1, place.z1) > MaxCells;
}

// Masking wraps cells onto the table, negative ones too. With 256 buckets (16 by 16), cell (-1, 2)
// gives column 15 and row 2, so bucket 15 + 2 * 16 = 47. Distant cells can share a bucket, so
// whoever reads one must still test the boxes.
std::vector<GridBroadphase::Member>& GridBroadphase::Bucket(int x, int z) {
    const std::uint32_t column = static_cast<std::uint32_t>(x) & _columnMask;
    const std::uint32_t row = static_cast<std::uint32_t>(z) & _rowMask;
    return _buckets[column | (row << _rowShift)];
}

GridBroadphase::Box GridBroadphase::BoxOf(const btVector3& low, const btVector3& high, int group, int mask) {
    return Box{{low.x(), low.y(), low.z()}, {high.x(), high.y(), high.z()}, group, mask};
}

// Boxes that just touch count as overlapping.
bool GridBroadphase::Overlap(const Box& a, const Box& b) {
    return a.low[0] <= b.high[0] && a.high[0] >= b.low[0] && a.low[2] <= b.high[2] && a.high[2] >= b.low[2] &&
           a.low[1] <= b.high[1] && a.high[1] >= b.low[1];
}

// Each side's mask must accept the other's group, and two quiet proxies do not pair with each
// other.
bool GridBroadphase::Meet(const Member& a, const Member& b) {
    return (a.group & b.mask) != 0 && (b.group & a.mask) != 0 && !(a.quiet && b.quiet);
}

// Copies the filter and the quiet mark into the list entry, so that Meet can reject a member
// without loading its proxy. The proxy's box and quiet mark must therefore be set before it is
// listed.
GridBroadphase::Member GridBroadphase::MemberAt(int slot) const {
    const Proxy& proxy = ProxyAt(slot);
    return Member{static_cast<std::uint32_t>(slot), proxy.place.quiet ? 1u : 0u, proxy.box.group,
                  proxy.box.mask};
}

// Writes into `place` where the proxy went, which Unlist later relies on to find it.
void GridBroadphase::List(int slot, Place& place) {
    if (Wide(place)) {
        place.oversize = static_cast<int>(_oversize.size());
        _oversize.push_back(slot);
        return;
    }
    place.oversize = InCells;
    const Member member = MemberAt(slot);
    for (int x = place.x0; x <= place.x1; ++x) {
        // A proxy listed here covers at most 16 cells and the table is at least 16 by 16, so its
        // cells fall in different buckets and each bucket holds it once.
        for (int z = place.z0; z <= place.z1; ++z) Add(Bucket(x, z), member);
    }
}

void GridBroadphase::Add(std::vector<Member>& bucket, const Member& member) {
    // The first growth makes room for 32 members, the next for 64, and so on.
    if (bucket.size() == bucket.capacity()) bucket.reserve(std::max(BucketRoom, 2 * bucket.size()));
    bucket.push_back(member);
}

void GridBroadphase::Drop(std::vector<Member>& bucket, int slot) {
    for (std::size_t i = 0; i < bucket.size(); ++i) {
        if (static_cast<int>(bucket[i].slot) != slot) continue;
        // The last member fills the gap, so the order within a bucket is not kept.
        bucket[i] = bucket.back();
        bucket.pop_back();
        return;
    }
}

// Needs the place the proxy was listed with, so it must run before that place is overwritten.
void GridBroadphase::Unlist(int slot, const Place& place) {
    if (place.oversize >= 0) {
        const int moved = _oversize.back();
        _oversize[static_cast<std::size_t>(place.oversize)] = moved;
        // The last oversize slot moves into the gap and must learn its new index. Removing index 0
        // from [7, 4, 9] leaves [9, 4], and slot 9 now records 0. If the removed slot is itself
        // the last, this changes nothing.
        ProxyAt(moved).place.oversize = place.oversize;
        _oversize.pop_back();
        return;
    }
    for (int x = place.x0; x <= place.x1; ++x) {
        for (int z = place.z0; z <= place.z1; ++z) Drop(Bucket(x, z), slot);
    }
}

// Builds an empty table of `buckets` lists, which must be a power of two, and lists every proxy
// again from its stored place.
void GridBroadphase::Rehash(std::size_t buckets) {
    _buckets.clear();
    _buckets.resize(buckets);
    // The table is a tile of cells, as wide as it is deep (or twice that), laid over the level again and
    // again: cells that share a list lie a tile apart, so a level smaller than a tile shares none, and
    // neighbouring cells in a row have neighbouring lists.
    _rowShift = 0;
    while ((std::size_t{1} << (2 * (_rowShift + 1))) <= buckets) ++_rowShift;
    // 256 buckets give 16 columns and 16 rows; 512 give 16 columns and 32 rows.
    _columnMask = (1u << _rowShift) - 1;
    _rowMask = static_cast<std::uint32_t>(buckets >> _rowShift) - 1;
    for (int slot = 0; slot < _slots; ++slot) {
        const Place& place = ProxyAt(slot).place;
        // Passes over free slots as well as oversize ones, since both have another mark.
        if (place.oversize != InCells) continue;
        const Member member = MemberAt(slot);
        for (int x = place.x0; x <= place.x1; ++x) {
            for (int z = place.z0; z <= place.z1; ++z) Add(Bucket(x, z), member);
        }
    }
}

// Begins a new round in which no slot counts as seen, without clearing the array. Only when the
// counter wraps to 0 are the old stamps wiped, since one left from long ago could otherwise match
// again; 0 is kept for slots not yet stamped.
void GridBroadphase::NextStamp() {
    if (++_stamp != 0) return;
    std::fill(_stamps.begin(), _stamps.end(), 0u);
    _stamp = 1;
}

// True the first time a slot is met in a round, false after that. This keeps a proxy listed in
// several cells from being handled several times.
bool GridBroadphase::Stamp(int slot) {
    std::uint32_t& stamp = _stamps[static_cast<std::size_t>(slot)];
    if (stamp == _stamp) return false;
    stamp = _stamp;
    return true;
}

// Adds to the candidates without starting a round, so that several calls can share one. It does
// not look at the oversize list.
void GridBroadphase::GatherCells(const Member& self, int x0, int z0, int x1, int z1) {
    const auto gather = [&](const std::vector<Member>& bucket) {
        for (const Member& member : bucket) {
            if (Meet(self, member) && Stamp(static_cast<int>(member.slot)))
                _candidates.push_back(static_cast<int>(member.slot));
        }
    };
    // The array below has room for MaxCells buckets, so larger spans are walked plainly.
    if (CountOf(x0, z0, x1, z1) > MaxCells) {
        for (int x = x0; x <= x1; ++x) {
            for (int z = z0; z <= z1; ++z) gather(Bucket(x, z));
        }
        return;
    }
    // A cell's list and the list's members lie apart in memory, and the cells apart from each other:
    // the lists are asked for all at once, then their members, so that the loads overlap.
    std::vector<Member>* buckets[MaxCells];
    int count = 0;
    for (int x = x0; x <= x1; ++x) {
        for (int z = z0; z <= z1; ++z) {
            buckets[count] = &Bucket(x, z);
            __builtin_prefetch(buckets[count]);
            ++count;
        }
    }
    for (int i = 0; i < count; ++i) __builtin_prefetch(buckets[i]->data());
    for (int i = 0; i < count; ++i) gather(*buckets[i]);
}

// The caller starts the round and stamps the proxy's own slot first, or the proxy would find
// itself.
void GridBroadphase::Gather(const Member& self, const Place& place) {
    for (const int slot : _oversize) {
        if (Meet(self, MemberAt(slot)) && Stamp(slot)) _candidates.push_back(slot);
    }
    // A span of 50 by 50 is 2500 cells; with 400 live proxies, going through the slots is less
    // work.
    if (CountOf(place.x0, place.z0, place.x1, place.z1) > _live) {
        // Cheaper to look at every proxy than at every cell.
        for (int slot = 0; slot < _slots; ++slot) {
            if (ProxyAt(slot).place.oversize != Free && Meet(self, MemberAt(slot)) && Stamp(slot))
                _candidates.push_back(slot);
        }
        return;
    }
    GatherCells(self, place.x0, place.z0, place.x1, place.z1);
}

// Unique ids rise with creation, while slots are reused, so slot order would not give a steady
// order.
void GridBroadphase::SortByUid(std::vector<int>& slots) const {
    std::sort(slots.begin(), slots.end(),
              [this](int a, int b) { return ProxyAt(a).m_uniqueId < ProxyAt(b).m_uniqueId; });
}

// Expects `_live` to count this box's proxy already: when it is the only one, its box replaces the
// bounds instead of widening them. Stale bounds are left alone, as they will be rebuilt whole.
void GridBroadphase::Grow(const Box& box) {
    if (_worldStale) return;
    if (_live == 1)
        _world = box;
    else
        Enclose(_world, box);
}

// True when the box reached a side of the world's bounds and no longer does; a null `after` means
// it is going away. If the world ends at x = 100, a box whose high x goes from 100 to 98 gives
// true, even if another box still reaches 100: the rebuild settles that.
bool GridBroadphase::Shrinks(const Box& before, const Box* after) const {
    for (int axis = 0; axis < 3; ++axis) {
        if (before.low[axis] <= _world.low[axis] && (!after || after->low[axis] > _world.low[axis]))
            return true;
        if (before.high[axis] >= _world.high[axis] && (!after || after->high[axis] < _world.high[axis]))
            return true;
    }
    return false;
}

btBroadphaseProxy* GridBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int,
                                               void* userPtr, int collisionFilterGroup,
                                               int collisionFilterMask, btDispatcher*) {
    int slot;
    if (_free.empty()) {
        slot = _slots++;
        if (slot % BlockSize == 0) _blocks.push_back(std::make_unique<Proxy[]>(BlockSize));
        // Marks the new slot as not listed, so that a Rehash below passes over it.
        ProxyAt(slot).place.oversize = Free;
        _stamps.push_back(0u);
    } else {
        slot = _free.back();
        _free.pop_back();
    }
    Proxy& proxy = ProxyAt(slot);
    proxy.m_clientObject = userPtr;
    proxy.m_collisionFilterGroup = collisionFilterGroup;
    proxy.m_collisionFilterMask = collisionFilterMask;
    // Not reused, unlike the slot, so that sorting by id follows creation order.
    proxy.m_uniqueId = ++_nextUid;
    proxy.m_aabbMin = aabbMin;
    proxy.m_aabbMax = aabbMax;
    proxy.slot = slot;

    const Box box = BoxOf(aabbMin, aabbMax, collisionFilterGroup, collisionFilterMask);
    proxy.box = box;
    Place place = PlaceOf(box);
    // Asked once, after the client object and filters are set; setAabb carries the answer along.
    place.quiet = _quiet && _quiet(proxy);
    ++_live;
    // Keeps at least one bucket per live proxy. It must come before the new place is stored: the
    // slot is still marked free, so Rehash does not list it and List below does so once.
    if (static_cast<std::size_t>(_live) > _buckets.size()) Rehash(_buckets.size() * 2);
    proxy.place = place;
    List(slot, proxy.place);
    Grow(box);

    NextStamp();
    // The proxy is already in the lists, so its own slot is stamped to keep it out of its
    // candidates.
    _stamps[static_cast<std::size_t>(slot)] = _stamp;
    _candidates.clear();
    Gather(MemberAt(slot), place);
    _added.clear();
    for (const int other : _candidates) {
        if (Overlap(box, ProxyAt(other).box)) _added.push_back(other);
    }
    SortByUid(_added);
    for (const int other : _added) _pairs.addOverlappingPair(&proxy, &ProxyAt(other));
    return &proxy;
}

void GridBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    // Done first, while the proxy still has its client object and bounds.
    _pairs.removeOverlappingPairsContainingProxy(proxy, dispatcher);
    Proxy& gone = *static_cast<Proxy*>(proxy);
    const int slot = gone.slot;
    Unlist(slot, gone.place);
    // Must look at the box before it is cleared below.
    if (Shrinks(gone.box, nullptr)) _worldStale = true;
    gone.box = Box{};
    gone.place.oversize = Free;
    gone.m_clientObject = nullptr;
    _free.push_back(slot);
    // With no proxies left a rebuild would find nothing to start from, so the bounds are reset
    // here and not left stale.
    if (--_live == 0) {
        _world = Box{};
        _worldStale = false;
    }
}

void GridBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                             btDispatcher* dispatcher) {
    Proxy& moving = *static_cast<Proxy*>(proxy);
    moving.m_aabbMin = aabbMin;
    moving.m_aabbMax = aabbMax;
    const int slot = moving.slot;
    // `box` still holds the old bounds, although Bullet's own fields are already the new ones; the
    // comparison of before and after depends on it.
    Box& box = moving.box;
    const Box next = BoxOf(aabbMin, aabbMax, box.group, box.mask);
    // Unchanged bounds cannot change any overlap, so the grid and the pairs are left as they are.
    if (std::equal(std::begin(next.low), std::end(next.low), std::begin(box.low)) &&
        std::equal(std::begin(next.high), std::end(next.high), std::begin(box.high)))
        return;
    Place& place = moving.place;
    Place now = PlaceOf(next);
    now.quiet = place.quiet;
    const Member self = MemberAt(slot);

    // Every proxy that overlapped the old bounds or overlaps the new ones shares a cell with them (or is
    // oversize).
    NextStamp();
    _stamps[static_cast<std::size_t>(slot)] = _stamp;
    _candidates.clear();
    const bool wasWide = place.oversize >= 0;
    const bool isWide = Wide(now);
    Gather(self, place);
    if (now.x0 != place.x0 || now.z0 != place.z0 || now.x1 != place.x1 || now.z1 != place.z1) {
        // The oversize list was covered by the first Gather, so a narrow new place needs only its
        // cells. A wide one goes through Gather again for its shortcut over all slots.
        if (isWide)
            Gather(self, now);
        else
            GatherCells(self, now.x0, now.z0, now.x1, now.z1);
    }
    _added.clear();
    _removed.clear();
    for (const int other : _candidates) {
        const Box& them = ProxyAt(other).box;
        // Only differences are kept: a proxy that overlaps both before and after stays in the pair
        // cache untouched.
        const bool was = Overlap(box, them);
        const bool is = Overlap(next, them);
        if (was && !is) _removed.push_back(other);
        if (is && !was) _added.push_back(other);
    }

    // If either place is wide, the proxy is taken out and listed afresh, since it may change from
    // cells to the oversize list or back.
    if (wasWide || isWide) {
        Unlist(slot, place);
        List(slot, now);
    } else {
        // Otherwise only the cells left and entered are touched. Moving from columns 3 to 4 to
        // columns 4 to 5 drops column 3, adds column 5 and leaves column 4 alone.
        for (int x = place.x0; x <= place.x1; ++x) {
            for (int z = place.z0; z <= place.z1; ++z) {
                if (!Inside(x, z, now.x0, now.z0, now.x1, now.z1)) Drop(Bucket(x, z), slot);
            }
        }
        for (int x = now.x0; x <= now.x1; ++x) {
            for (int z = now.z0; z <= now.z1; ++z) {
                if (!Inside(x, z, place.x0, place.z0, place.x1, place.z1)) Add(Bucket(x, z), self);
            }
        }
        now.oversize = InCells;
    }
    place = now;
    // Compares against the bounds before Grow widens them, and needs the old box, so it precedes
    // both lines below.
    if (Shrinks(box, &next)) _worldStale = true;
    box = next;
    Grow(next);

    SortByUid(_removed);
    for (const int other : _removed) _pairs.removeOverlappingPair(proxy, &ProxyAt(other), dispatcher);
    SortByUid(_added);
    for (const int other : _added) _pairs.addOverlappingPair(proxy, &ProxyAt(other));
}

void GridBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

// The fallback when walking cells would cost too much. Stamps leave out those already visited in
// this round, and oversize proxies are left to the caller.
template <typename Visit>
void GridBroadphase::VisitListed(Visit visit) {
    for (int slot = 0; slot < _slots; ++slot) {
        if (ProxyAt(slot).place.oversize == InCells && Stamp(slot)) visit(slot);
    }
}

void GridBroadphase::rayTest(const btVector3& rayFrom, const btVector3&, btBroadphaseRayCallback& callback,
                             const btVector3& aabbMin, const btVector3& aabbMax) {
    // The callback may shorten the ray (its length) as it goes: the cells are walked from the ray's
    // origin outward, and the walk ends where the cells lie beyond the length.
    const btVector3 inverse = callback.m_rayDirectionInverse;
    const btScalar lambda = callback.m_lambda_max;
    const auto visit = [&](int slot) {
        const Box& box = ProxyAt(slot).box;
        // Sweeping a box along the ray equals casting a bare ray at a proxy grown by that box: a
        // swept box from -1 to 1 turns a proxy spanning 5 to 6 into one spanning 4 to 7.
        const btVector3 bounds[2] = {btVector3(box.low[0], box.low[1], box.low[2]) - aabbMax,
                                     btVector3(box.high[0], box.high[1], box.high[2]) - aabbMin};
        btScalar enter;
        // Reads the length from the callback each time, so a hit that shortens the ray at once
        // rules out proxies beyond it.
        if (btRayAabb2(rayFrom, inverse, callback.m_signs, bounds, enter, 0.0f, callback.m_lambda_max))
            callback.process(&ProxyAt(slot));
    };
    NextStamp();
    for (const int slot : _oversize) visit(slot);
    // Nothing is listed in cells, which also covers an empty grid.
    if (_live == static_cast<int>(_oversize.size())) return;

    // The ray as the test above sees it, from + t * direction for t in [0, lambda], cut to where it may
    // meet the world's bounds grown by the box.
    btVector3 low;
    btVector3 high;
    getBroadphaseAabb(low, high);
    const Box world = BoxOf(low, high, 0, 0);
    float direction[3];
    float t0 = 0.0f;
    float t1 = lambda;
    // Axes 0 and 2 only, since the grid has no layers in height.
    for (int axis = 0; axis < 3; axis += 2) {
        direction[axis] = 1.0f / inverse[axis];
        const float lo = world.low[axis] - aabbMax[axis] - RayPad;
        const float hi = world.high[axis] - aabbMin[axis] + RayPad;
        // The ray runs along this slab: it either stays within it for its whole length or misses
        // everything. A zero component, for which Bullet supplies a very large inverse, ends up
        // here.
        if (std::abs(direction[axis]) < 1e-12f) {
            if (rayFrom[axis] < lo || rayFrom[axis] > hi) return;
            continue;
        }
        float a = (lo - rayFrom[axis]) / direction[axis];
        float b = (hi - rayFrom[axis]) / direction[axis];
        if (a > b) std::swap(a, b);
        // Keeps the part of the ray inside both slabs. From x = 0 with direction 1, bounds of 10
        // to 20 leave t from 10 to 20.
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    if (!(t0 <= t1)) return;
    const auto along = [&](int axis, float t) {
        return std::abs(direction[axis]) < 1e-12f ? rayFrom[axis] : rayFrom[axis] + direction[axis] * t;
    };
    // Gives the cells along one axis that the swept box covers between two points of the ray,
    // padded at both ends.
    const auto span = [&](int axis, float ta, float tb, int& first, int& last) {
        const float a = along(axis, ta);
        const float b = along(axis, tb);
        first = CellOf(std::min(a, b) + aabbMin[axis] - RayPad);
        last = CellOf(std::max(a, b) + aabbMax[axis] + RayPad);
    };
    int x0;
    int x1;
    span(0, t0, t1, x0, x1);
    // Past this many cells, looking at every proxy is cheaper.
    const std::int64_t budget = std::max<std::int64_t>(64, _live);
    // Counts columns first and cells as they are walked, so a ray that turns out too long can
    // still switch to the fallback midway.
    std::int64_t walked = static_cast<std::int64_t>(x1) - x0 + 1;
    if (walked > budget) {
        VisitListed(visit);
        return;
    }
    const int stepX = direction[0] < 0.0f ? -1 : 1;
    const int stepZ = direction[2] < 0.0f ? -1 : 1;
    // Goes through the columns in the ray's direction, so that near hits can shorten it before far
    // columns are reached.
    for (int x = stepX > 0 ? x0 : x1; x >= x0 && x <= x1; x += stepX) {
        float ta = t0;
        float tb = t1;
        if (std::abs(direction[0]) >= 1e-12f) {
            // Where the ray, grown by the box, is within this column.
            const float lo = static_cast<float>(x) * _cellSize - aabbMax[0] - RayPad;
            const float hi = static_cast<float>(x + 1) * _cellSize - aabbMin[0] + RayPad;
            float a = (lo - rayFrom[0]) / direction[0];
            float b = (hi - rayFrom[0]) / direction[0];
            if (a > b) std::swap(a, b);
            ta = std::max(ta, a);
            tb = std::min(tb, b);
            // The padded column range can include a column that the clipped ray does not reach.
            if (ta > tb) continue;
        }
        // Later columns are entered no earlier than this one, so once its entry lies beyond the
        // shortened length the whole walk is over.
        if (ta > callback.m_lambda_max) return;
        int z0;
        int z1;
        span(2, ta, tb, z0, z1);
        walked += static_cast<std::int64_t>(z1) - z0 + 1;
        if (walked > budget) {
            VisitListed(visit);
            return;
        }
        for (int z = stepZ > 0 ? z0 : z1; z >= z0 && z <= z1; z += stepZ) {
            for (const Member& member : Bucket(x, z)) {
                // A bucket may also hold proxies from cells a tile away; the box test in `visit`
                // turns away those the ray misses.
                if (Stamp(static_cast<int>(member.slot))) visit(static_cast<int>(member.slot));
            }
        }
    }
}

void GridBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                              btBroadphaseAabbCallback& callback) {
    const Box query = BoxOf(aabbMin, aabbMax, 0, 0);
    const auto visit = [&](int slot) {
        if (Overlap(query, ProxyAt(slot).box)) callback.process(&ProxyAt(slot));
    };
    // Needs no stamps: oversize proxies are in no bucket, and VisitListed passes over them.
    for (const int slot : _oversize) visit(slot);
    const Place place = PlaceOf(query);
    NextStamp();
    // As in Gather, a query over more cells than there are live proxies goes through the slots
    // instead.
    if (CountOf(place.x0, place.z0, place.x1, place.z1) > _live) {
        VisitListed(visit);
        return;
    }
    for (int x = place.x0; x <= place.x1; ++x) {
        for (int z = place.z0; z <= place.z1; ++z) {
            for (const Member& member : Bucket(x, z)) {
                if (Stamp(static_cast<int>(member.slot))) visit(static_cast<int>(member.slot));
            }
        }
    }
}

// Nothing is left to do here, since the pair cache is updated whenever a proxy is created, moved
// or destroyed.
void GridBroadphase::calculateOverlappingPairs(btDispatcher*) {}

btOverlappingPairCache* GridBroadphase::getOverlappingPairCache() {
    return &_pairs;
}

const btOverlappingPairCache* GridBroadphase::getOverlappingPairCache() const {
    return &_pairs;
}

// Rebuilds the bounds only when asked for and only if a proxy at their edge has moved inward or
// gone, so that many such moves between two calls cost one pass over the slots.
void GridBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    if (_worldStale) {
        _worldStale = false;
        bool first = true;
        for (int slot = 0; slot < _slots; ++slot) {
            const Proxy& proxy = ProxyAt(slot);
            // Free slots have a cleared box that would distort the bounds.
            if (proxy.place.oversize == Free) continue;
            if (first)
                _world = proxy.box;
            else
                Enclose(_world, proxy.box);
            first = false;
        }
    }
    aabbMin.setValue(_world.low[0], _world.low[1], _world.low[2]);
    aabbMax.setValue(_world.high[0], _world.high[1], _world.high[2]);
}

void GridBroadphase::printStats() {}

// Only a hint to the processor, with no effect on results; the second argument asks for the line
// for writing, as setAabb stores a new place there.
void GridBroadphase::Prefetch(const btBroadphaseProxy& proxy) const {
    // The proxy itself is asked for by the caller; what the grid keeps of it lies in the line after.
    __builtin_prefetch(&static_cast<const Proxy&>(proxy).place, 1);
}

}  // namespace holdout
