#pragma once

// Internal to the physics (included by its .cpp files only): Bullet's broadphase replaced by a uniform
// grid over x and z.
//
// The arenas are floors with things on them, spread over x and z, and most of what moves (walkers,
// triggers that ride on them) is small and moves a little at a time. A tree broadphase takes a moved
// proxy out of its tree and puts it back, walking nodes scattered over memory, and costs more per proxy
// as the world grows. Here each proxy is listed in the cells its bounds cover (a power-of-two table
// tiled over the level), so moving one costs what lies in its few cells, whatever the world holds. A
// proxy that covers many cells (a floor, a long wall) is kept on a list of its own that every moving
// proxy is tested against instead.
//
// Pairs are kept exact and at once: a proxy that is created or moves is tested against what shares its
// cells (the filter group and mask both ways and whether both are quiet first, as the cell lists them,
// then the bounds, kept with the proxy); pairs whose bounds start to overlap are added, those whose
// bounds stop overlapping are removed, both in ascending order of the other proxy's unique id, so the
// order of the pair cache's changes depends only on what was done, never on the table's layout or on
// addresses. The pair cache's filter still decides which overlaps become pairs. Unique ids are never
// given out twice.
//
// A step allocates nothing once the cells' lists have grown to what the world needs.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

class btOverlappingPairCache;

namespace holdout {

class GridBroadphase final : public btBroadphaseInterface {
public:
    // Whether a proxy is quiet: two quiet proxies never make a pair (the pair cache's filter must turn
    // them down too), so the grid passes over such neighbours without reading their bounds. Asked once,
    // as the proxy is made.
    using QuietTest = bool (*)(const btBroadphaseProxy& proxy);

    // Cells of `cellSize` units on a side; `quiet` may be null (no proxy is quiet).
    explicit GridBroadphase(btOverlappingPairCache& pairs, QuietTest quiet = nullptr, float cellSize = 4.0f);
    GridBroadphase(const GridBroadphase&) = delete;
    GridBroadphase& operator=(const GridBroadphase&) = delete;
    ~GridBroadphase() override;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    // Takes the proxy's pairs out of the pair cache, then the proxy out of its cells.
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    // Calls the callback once for each proxy whose bounds, grown by the box (aabbMin, aabbMax) about the
    // ray, the ray meets within the callback's length (Bullet's own ray and box test, with the
    // callback's inverse direction). The cells are walked from the ray's origin outward, and the length
    // is read as each proxy is looked at: a callback that shortens it ends the walk early.
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                 const btVector3& aabbMin = btVector3(0, 0, 0),
                 const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    // Pairs are kept as proxies move: nothing is left for the step.
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override;
    const btOverlappingPairCache* getOverlappingPairCache() const override;
    // The bounds of every proxy together; zero when there is none.
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override;

    // Asks for what destroying the proxy reads ahead of its use.
    void Prefetch(const btBroadphaseProxy& proxy) const;

private:
    // What pair and query tests read of a proxy (a free slot meets nothing).
    struct Box {
        float low[3];
        float high[3];
        int group;
        int mask;
    };
    // The cells a proxy is listed in (inclusive), and its place on the oversize list, or whether it is
    // listed in cells or free.
    struct Place {
        int x0;
        int z0;
        int x1;
        int z1;
        int oversize;
        bool quiet;
    };
    // Bullet's proxy with what the grid keeps of it alongside, so that moving one reads one place. Its
    // client object is the collision object that made it, which destroys it before going away, so that
    // pointer holds for the proxy's life; the grid itself refers to proxies by slot.
    struct Proxy : btBroadphaseProxy {
        int slot;
        Place place;
        Box box;
    };
    // A proxy as a cell lists it: with what decides whether it may pair, so that a pass over a cell
    // reads nothing else of the proxies that cannot.
    struct Member {
        std::uint32_t slot : 31;
        std::uint32_t quiet : 1;
        int group;
        int mask;
    };

    static Box BoxOf(const btVector3& low, const btVector3& high, int group, int mask);
    static bool Overlap(const Box& a, const Box& b);
    static bool Meet(const Member& a, const Member& b);
    static bool Wide(const Place& place);
    static void Add(std::vector<Member>& bucket, const Member& member);
    static void Drop(std::vector<Member>& bucket, int slot);

    Proxy& ProxyAt(int slot) const;
    int CellOf(float coordinate) const;
    Place PlaceOf(const Box& box) const;
    Member MemberAt(int slot) const;
    std::vector<Member>& Bucket(int x, int z);
    // Lists a proxy in its cells, or on the oversize list when they are many, and notes which in `place`.
    void List(int slot, Place& place);
    void Unlist(int slot, const Place& place);
    void Rehash(std::size_t buckets);
    // Stamps mark the proxies a pass has looked at already.
    void NextStamp();
    bool Stamp(int slot);
    // Calls `visit` for each proxy listed in cells and not yet stamped, stamping it: the walk over
    // every proxy that a query takes when that is cheaper than its cells.
    template <typename Visit>
    void VisitListed(Visit visit);
    // Append to _candidates the proxies not yet stamped that may pair with `self`: those in the cells,
    // and with Gather also those on the oversize list (every proxy, when that is cheaper than the cells).
    void GatherCells(const Member& self, int x0, int z0, int x1, int z1);
    void Gather(const Member& self, const Place& place);
    void SortByUid(std::vector<int>& slots) const;
    void Grow(const Box& box);
    // Whether a proxy that had bounds `before` (and now `after`, or none when it left) may have moved a
    // face of the kept world bounds inward.
    bool Shrinks(const Box& before, const Box* after) const;

    btOverlappingPairCache& _pairs;
    QuietTest _quiet;
    float _cellSize;
    float _inverse;
    std::vector<std::uint32_t> _stamps;
    std::uint32_t _stamp = 0;
    // Proxies in blocks, so that their addresses hold while the pair cache keeps them.
    std::vector<std::unique_ptr<Proxy[]>> _blocks;
    int _slots = 0;
    std::vector<int> _free;
    int _live = 0;
    int _nextUid = 0;
    std::vector<std::vector<Member>> _buckets;
    std::uint32_t _columnMask = 0;
    std::uint32_t _rowMask = 0;
    std::uint32_t _rowShift = 0;
    std::vector<int> _oversize;
    // The world bounds, grown as proxies grow and worked out again when asked after one that set a face
    // moved away from it or left.
    mutable Box _world{};
    mutable bool _worldStale = false;
    // Room for the pair and query passes.
    std::vector<int> _candidates;
    std::vector<int> _added;
    std::vector<int> _removed;
};

}  // namespace holdout
