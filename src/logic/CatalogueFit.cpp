/*
 * Tests a whole shape catalogue against a board in one pass, four shapes at a time in the lanes of
 * an AVX2 register. The constructor lays out anchors and cell offsets by shape id, Fits turns a
 * mask of free cells into a mask of the ids that fit, and SortFours uses that mask to split a list
 * of ids. For builds one catalogue per board size and shares it.
 */
#include "src/logic/CatalogueFit.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <mutex>

#include "src/logic/BoardMask.h"
#include "src/logic/ShapeDatas.h"

// The one pass needs per-lane shifts, which only x86-64 has (AVX2, chosen at run time);
// elsewhere (arm64, WebAssembly) nothing is available and callers test shape by shape.
#if defined(__x86_64__) || defined(_M_X64)
#define TILEVO_CATALOGUE_AVX2 1
#include <immintrin.h>
#else
#define TILEVO_CATALOGUE_AVX2 0
#endif

namespace Tile::Logic {

namespace {

#if TILEVO_CATALOGUE_AVX2

// A shape fits at an anchor when each of its cells is free there. Shifting the board right by a
// cell's offset moves that cell's state onto the anchor's bit, so the AND over all cells leaves
// the working anchors. With offsets 0 and 8, bit p survives only if bits p and p + 8 are free.
// Starting from the anchors keeps a shape from wrapping into the next column.
[[gnu::target("avx2")]] uint64_t FitsAvx2(const uint64_t* anchors, const uint64_t* const* cells,
                                          const uint32_t* slots, size_t groups, uint64_t free) {
    const __m256i board = _mm256_set1_epi64x(static_cast<long long>(free));
    const __m256i zero = _mm256_setzero_si256();
    uint64_t fits = 0;
    for (size_t g = 0; g < groups; ++g) {
        // An aligned load: anchors must lie on a 32-byte boundary.
        __m256i lanes = _mm256_load_si256(reinterpret_cast<const __m256i*>(anchors + 4 * g));
        const uint64_t* cell = cells[g];
        for (uint32_t s = 0; s < slots[g]; ++s, cell += 4)
            lanes = _mm256_and_si256(
                lanes, _mm256_srlv_epi64(
                           board, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cell))));
        // none has a bit for each lane left without an anchor, so its inverse marks the shapes
        // that fit. In group 2, none = 0101 gives 1010, shifted by 8: ids 9 and 11.
        const int none = _mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpeq_epi64(lanes, zero)));
        fits |= static_cast<uint64_t>(~none & 0xF) << (4 * g);
    }
    return fits;
}

// Byte shuffles that pack the chosen lanes of four 32-bit values to the front, by lane mask.
constexpr std::array<std::array<int8_t, 16>, 16> MakePacks() {
    // Mask 1010 picks lanes 1 and 3: bytes 4 to 7 and 12 to 15 come first, the rest is filler.
    std::array<std::array<int8_t, 16>, 16> packs{};
    for (int mask = 0; mask < 16; ++mask) {
        int out = 0;
        for (int lane = 0; lane < 4; ++lane)
            if (mask >> lane & 1) {
                for (int b = 0; b < 4; ++b)
                    packs[mask][out * 4 + b] = static_cast<int8_t>(lane * 4 + b);
                ++out;
            }
        // An index with its high bit set makes the shuffle write zero.
        for (int b = out * 4; b < 16; ++b) packs[mask][b] = -1;
    }
    return packs;
}
alignas(16) constexpr std::array<std::array<int8_t, 16>, 16> kPacks = MakePacks();

// Per lane, bit `id` of bits: a four-bit mask.
[[gnu::target("avx2")]] inline int LaneBits(__m256i bits, __m256i wideIds) {
    const __m256i one = _mm256_set1_epi64x(1);
    const __m256i bit = _mm256_and_si256(_mm256_srlv_epi64(bits, wideIds), one);
    return _mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpeq_epi64(bit, one)));
}

[[gnu::target("avx2")]] inline __m128i Pack(__m128i four, int mask) {
    return _mm_shuffle_epi8(four,
                            _mm_load_si128(reinterpret_cast<const __m128i*>(kPacks[mask].data())));
}

// Splits ids into can and cant, keeping their order, and returns how many it took; the caller must
// handle the rest. It stops at the first four holding an id outside tested. Both outputs need room
// for count more entries, since four values are stored each time however many are real.
[[gnu::target("avx2")]] size_t SortFoursAvx2(const int* ids, size_t count, size_t groups,
                                             uint64_t tested, uint64_t fits, int* can,
                                             int& canCount, int* cant, int& cantCount) {
    const __m256i testedBits = _mm256_set1_epi64x(static_cast<long long>(tested));
    const __m256i fitBits = _mm256_set1_epi64x(static_cast<long long>(fits));
    size_t taken = 0;
    for (; groups > 0 && taken + 4 <= count; --groups, taken += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ids + taken));
        // A negative id widens to a shift past 63, which gives 0: not tested.
        const __m256i wide = _mm256_cvtepi32_epi64(four);
        if (LaneBits(testedBits, wide) != 0xF) break;
        const int fit = LaneBits(fitBits, wide);
        // With ids 3, 7, 9, 12 and fit = 0101, can gets 3, 9 and cant gets 7, 12. Each count grows
        // by 2, so the next store overwrites the filler.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(can + canCount), Pack(four, fit));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cant + cantCount), Pack(four, ~fit & 0xF));
        canCount += std::popcount(static_cast<unsigned>(fit));
        cantCount += 4 - std::popcount(static_cast<unsigned>(fit));
    }
    return taken;
}

bool ProcessorHasPass() {
    return __builtin_cpu_supports("avx2");
}
#else
bool ProcessorHasPass() {
    return false;
}
#endif

}  // namespace

size_t CatalogueFit::SortFours(const int* ids, size_t count, size_t groups, uint64_t tested,
                               uint64_t fits, int* can, int& canCount, int* cant, int& cantCount) {
#if TILEVO_CATALOGUE_AVX2
    return SortFoursAvx2(ids, count, groups, tested, fits, can, canCount, cant, cantCount);
#else
    (void)ids, (void)count, (void)groups, (void)tested, (void)fits, (void)can, (void)canCount,
        (void)cant, (void)cantCount;
    // None taken: the caller sorts the whole list itself.
    return 0;
#endif
}

CatalogueFit::CatalogueFit(const std::vector<ShapeData>& shapes, int boardSize) {
    // This and the return below leave before _available is set, so callers must check it before
    // using the pass.
    if (!ProcessorHasPass()) return;
    std::array<const ShapeData*, kMaxIds> byId{};
    int maxId = 0;
    for (const ShapeData& shape : shapes) {
        if (shape.shapeId < 0) continue;
        // No bit for such an id, and no lane can stand for a shape without cells.
        if (shape.shapeId >= kMaxIds || shape.cellOffsets.empty()) return;
        if (!byId[shape.shapeId]) byId[shape.shapeId] = &shape;  // the first record answers
        maxId = std::max(maxId, shape.shapeId);
        _ids |= 1ull << shape.shapeId;
    }
    // Ids are grouped by value, so gaps cost empty lanes: a highest id of 41 needs 11 groups.
    _groups = static_cast<size_t>(maxId / kLanes + 1);
    // Start positions are kept as indexes, because _offsets may still reallocate while it grows.
    std::array<size_t, kGroups> first{};
    for (size_t g = 0; g < _groups; ++g) {
        first[g] = _offsets.size();
        for (int lane = 0; lane < kLanes; ++lane)
            if (const ShapeData* s = byId[g * kLanes + lane])
                _slots[g] = std::max(_slots[g], static_cast<uint32_t>(s->cellOffsets.size()));
        // A lane past its shape's cells repeats the first offset, as an AND repeated changes
        // nothing; a lane with no shape has no anchors and never fits.
        for (uint32_t slot = 0; slot < _slots[g]; ++slot)
            for (int lane = 0; lane < kLanes; ++lane) {
                const ShapeData* s = byId[g * kLanes + lane];
                // Stored slot by slot with four lanes each, the order in which FitsAvx2 steps
                // through the cells.
                _offsets.push_back(!s                             ? 0
                                   : slot < s->cellOffsets.size() ? s->cellOffsets[slot]
                                                                  : s->cellOffsets[0]);
            }
        // A box larger than the board gets no anchors, so its shape never fits.
        for (int lane = 0; lane < kLanes; ++lane)
            if (const ShapeData* s = byId[g * kLanes + lane])
                _anchors[g * kLanes + lane] = BoardMask::Anchors(boardSize, s->sizeX, s->sizeY);
    }
    // Pointers are taken only now that _offsets has its final size; it must not grow after this.
    for (size_t g = 0; g < _groups; ++g) _cells[g] = _offsets.data() + first[g];
    _available = true;
}

// Takes the free cells by columns, 1 for empty, and returns bit id for each shape that fits
// somewhere. Call it only on an available catalogue: the processor is not checked again here.
uint64_t CatalogueFit::Fits(uint64_t free) const {
#if TILEVO_CATALOGUE_AVX2
    return FitsAvx2(_anchors.data(), _cells.data(), _slots.data(), _groups, free);
#else
    (void)free;
    // Not an answer about the board, only a placeholder where the pass does not exist.
    return 0;
#endif
}

// boardSize must be 0 to 8, as it indexes both arrays unchecked. The first call for a size builds
// its catalogue, concurrent callers wait for it, and the reference stays valid until the program
// exits.
const CatalogueFit& CatalogueFit::For(int boardSize) {
    static std::array<std::once_flag, BoardMask::kMaxSize + 1> once;
    static std::array<std::unique_ptr<CatalogueFit>, BoardMask::kMaxSize + 1> fits;
    std::call_once(once[boardSize], [boardSize] {
        fits[boardSize] = std::make_unique<CatalogueFit>(ShapeDatas::Datas(), boardSize);
    });
    return *fits[boardSize];
}

}  // namespace Tile::Logic
