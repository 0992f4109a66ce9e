#include "output/RunLengthDeflate.h"

#include "output/Adler32.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace {

constexpr int LiteralLengthSymbols = 286;
constexpr int EndOfBlock = 256;
constexpr int CodeLengthSymbols = 19;
constexpr int MaxCodeLength = 15;
constexpr int MaxCodeLengthCodeLength = 7;
constexpr int MinRun = 3;
constexpr int MaxRun = 258;
// A block's header is at most 3 + 14 + 19 × 3 + 287 × 7 bits (261 bytes),
// its end-of-block code at most 15.
constexpr qsizetype MaxHeaderBytes = 264;
// A literal takes at most 15 bits, a run of three bytes or more at most
// 15 + 5 + 1: never more than two bytes out for a byte in.
constexpr qsizetype MaxBytesPerByte = 2;
// The bit writer stores eight bytes at a time.
constexpr qsizetype Slack = 8;

// RFC 1951, 3.2.5: the symbol and extra bits of every run length.
struct LengthCodes
{
    std::array<uint16_t, MaxRun + 1> symbol{};
    std::array<uint8_t, MaxRun + 1> extraBits{};
    std::array<uint16_t, MaxRun + 1> extraValue{};

    constexpr LengthCodes()
    {
        constexpr uint16_t base[28] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23,
                                       27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227};
        constexpr uint8_t extra[28] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};
        for (int code = 0; code < 28; ++code)
            for (int v = 0; v < (1 << extra[code]) && base[code] + v < MaxRun; ++v) {
                symbol[size_t(base[code] + v)] = uint16_t(257 + code);
                extraBits[size_t(base[code] + v)] = extra[code];
                extraValue[size_t(base[code] + v)] = uint16_t(v);
            }
        symbol[MaxRun] = 285; // 258 has a code of its own, without extra bits
    }
};
constexpr LengthCodes Lengths;

// The order in which a block header lists the code length code's lengths.
constexpr uint8_t CodeLengthOrder[CodeLengthSymbols] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// Huffman code lengths for `frequency`, none longer than `limit`; 0 for the
// symbols that never occur. At least two symbols get a code, so that every
// code is complete, as decoders want.
void buildLengths(const uint32_t *frequency, int count, int limit, uint8_t *lengths)
{
    std::vector<uint32_t> weight(frequency, frequency + count);
    std::vector<int> used;
    for (int s = 0; s < count; ++s)
        if (weight[size_t(s)] > 0)
            used.push_back(s);
    for (int s = 0; used.size() < 2 && s < count; ++s)
        if (weight[size_t(s)] == 0) {
            weight[size_t(s)] = 1;
            used.push_back(s);
        }
    std::fill(lengths, lengths + count, uint8_t(0));
    const int leaves = int(used.size());
    std::vector<int> parent(size_t(2 * leaves));
    std::vector<uint64_t> joinedWeight(static_cast<size_t>(leaves));
    std::vector<int> depth(size_t(2 * leaves));
    for (;;) {
        std::sort(used.begin(), used.end(), [&](int a, int b) {
            return weight[size_t(a)] != weight[size_t(b)] ? weight[size_t(a)] < weight[size_t(b)] : a < b;
        });
        // Two queues in order of weight: the leaves, sorted, and the joined
        // nodes, which are made in that order. Node ids: leaves first, then
        // the joined nodes.
        int nextLeaf = 0, nextJoined = 0;
        for (int j = 0; j < leaves - 1; ++j) {
            std::pair<int, uint64_t> two[2];
            for (auto &taken : two) {
                if (nextLeaf < leaves
                    && (nextJoined >= j || weight[size_t(used[size_t(nextLeaf)])] <= joinedWeight[size_t(nextJoined)])) {
                    taken = {nextLeaf, weight[size_t(used[size_t(nextLeaf)])]};
                    ++nextLeaf;
                } else {
                    taken = {leaves + nextJoined, joinedWeight[size_t(nextJoined)]};
                    ++nextJoined;
                }
            }
            joinedWeight[size_t(j)] = two[0].second + two[1].second;
            parent[size_t(two[0].first)] = leaves + j;
            parent[size_t(two[1].first)] = leaves + j;
        }
        // Every node's parent was made after it: walk back from the root.
        const int root = 2 * leaves - 2;
        depth[size_t(root)] = 0;
        int deepest = 0;
        for (int node = root - 1; node >= 0; --node) {
            depth[size_t(node)] = depth[size_t(parent[size_t(node)])] + 1;
            if (node < leaves)
                deepest = std::max(deepest, depth[size_t(node)]);
        }
        if (deepest <= limit) {
            for (int leaf = 0; leaf < leaves; ++leaf)
                lengths[used[size_t(leaf)]] = uint8_t(depth[size_t(leaf)]);
            return;
        }
        // Too deep: halve the weights and build again. Equal weights at the
        // end give the shallowest code there is, well within the limits.
        for (int s : used)
            weight[size_t(s)] = std::max<uint32_t>(1, weight[size_t(s)] >> 1);
    }
}

// Canonical codes (RFC 1951, 3.2.2), bit-reversed for the stream, which
// takes bits from the least significant end.
void buildCodes(const uint8_t *lengths, int count, uint32_t *codes)
{
    int lengthCount[MaxCodeLength + 1] = {};
    for (int s = 0; s < count; ++s)
        ++lengthCount[lengths[s]];
    lengthCount[0] = 0;
    int next[MaxCodeLength + 1] = {};
    for (int bits = 1, code = 0; bits <= MaxCodeLength; ++bits) {
        code = (code + lengthCount[bits - 1]) << 1;
        next[bits] = code;
    }
    for (int s = 0; s < count; ++s) {
        uint32_t value = lengths[s] ? uint32_t(next[lengths[s]]++) : 0;
        uint32_t reversed = 0;
        for (int b = 0; b < lengths[s]; ++b, value >>= 1)
            reversed = (reversed << 1) | (value & 1);
        codes[s] = reversed;
    }
}

// Writes bits from the least significant end, eight bytes at a time, without
// a branch: the caller keeps eight bytes of room beyond what is written.
class BitWriter
{
public:
    BitWriter(uint8_t *out, uint64_t bits, int count) : m_out(out), m_bits(bits), m_count(count) {}
    // At most 56 bits at a time.
    void put(uint64_t value, int bits)
    {
        m_bits |= value << m_count;
        m_count += bits;
        std::memcpy(m_out, &m_bits, 8); // little-endian, as the stream is
        const int bytes = m_count >> 3; // at most 7: fewer than 8 + 56 bits are held
        m_out += bytes;
        m_bits >>= 8 * bytes;
        m_count &= 7;
    }
    uint8_t *out() const { return m_out; }
    uint64_t bits() const { return m_bits; }
    int count() const { return m_count; }

private:
    uint8_t *m_out;
    uint64_t m_bits;
    int m_count;
};

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the bit writer stores its word as it lies in memory");

// Tokens of a piece: a literal byte (0 to 255) or 256 + the length of a run
// of the byte before it. `previous` is the byte before the piece, −1 if none.
qsizetype tokenise(const uint8_t *data, qsizetype size, int previous, uint16_t *tokens, uint32_t *frequency)
{
    // Literals are counted in four tables, a byte's in the table of its
    // place: a photo's filtered bytes repeat a few values, and one counter
    // taking every byte in turn makes each count wait for the one before.
    uint32_t literals[4][256] = {};
    qsizetype count = 0;
    qsizetype at = 0;
    // A run starts where three bytes repeat the one before them; in a photo
    // that is rare, so the test is made without a branch on each byte.
    const qsizetype runnable = size - 2;
    while (at < size) {
#if defined(__SSE2__) || defined(_M_X64)
        // Sixteen bytes at once while no run starts among them.
        if (at >= 1 && at + 18 <= size) {
            const auto load = [&](qsizetype from) {
                return _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + from));
            };
            const __m128i before = load(at - 1), here = load(at), next = load(at + 1), after = load(at + 2);
            const __m128i starts = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(before, here), _mm_cmpeq_epi8(here, next)),
                                                 _mm_cmpeq_epi8(next, after));
            if (_mm_movemask_epi8(starts) == 0) {
                const __m128i zero = _mm_setzero_si128();
                _mm_storeu_si128(reinterpret_cast<__m128i *>(tokens + count), _mm_unpacklo_epi8(here, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(tokens + count + 8), _mm_unpackhi_epi8(here, zero));
                for (int k = 0; k < 16; k += 4) {
                    ++literals[0][data[at + k]];
                    ++literals[1][data[at + k + 1]];
                    ++literals[2][data[at + k + 2]];
                    ++literals[3][data[at + k + 3]];
                }
                count += 16;
                at += 16;
                previous = data[at - 1];
                continue;
            }
        }
#endif
        const uint8_t byte = data[at];
        if (at < runnable && ((byte == previous) & (data[at + 1] == byte) & (data[at + 2] == byte))) {
            const qsizetype end = std::min(size, at + MaxRun);
            qsizetype next = at + 3;
            while (next < end && data[next] == byte)
                ++next;
            const qsizetype run = next - at;
            tokens[count++] = uint16_t(256 + run);
            ++frequency[Lengths.symbol[size_t(run)]];
            at = next;
            continue;
        }
        tokens[count++] = byte;
        ++literals[at & 3][byte];
        previous = byte;
        ++at;
    }
    for (int b = 0; b < 256; ++b)
        frequency[b] += literals[0][b] + literals[1][b] + literals[2][b] + literals[3][b];
    return count;
}

// The codes of one block, and its header.
struct BlockCodes
{
    uint8_t literalLengths[LiteralLengthSymbols];
    uint32_t literalCodes[LiteralLengthSymbols];
    int literalCodeCount = LiteralLengthSymbols;
    // A run's code, extra bits and distance bit ("0") in one.
    uint32_t runCodes[MaxRun + 1] = {};
    uint8_t runBits[MaxRun + 1] = {};

    explicit BlockCodes(uint32_t *frequency)
    {
        frequency[EndOfBlock] = 1;
        buildLengths(frequency, LiteralLengthSymbols, MaxCodeLength, literalLengths);
        buildCodes(literalLengths, LiteralLengthSymbols, literalCodes);
        while (literalCodeCount > 257 && literalLengths[literalCodeCount - 1] == 0)
            --literalCodeCount;
        for (int run = MinRun; run <= MaxRun; ++run) {
            const int symbol = Lengths.symbol[size_t(run)];
            runCodes[run] = literalCodes[symbol] | uint32_t(Lengths.extraValue[size_t(run)]) << literalLengths[symbol];
            runBits[run] = uint8_t(literalLengths[symbol] + Lengths.extraBits[size_t(run)] + 1);
        }
    }

    void writeHeader(BitWriter &out, bool last) const
    {
        // The lengths of both codes, as the header lists them: the one
        // distance code (distance 1) is a single code of one bit, which
        // decoders accept.
        std::vector<uint8_t> listed(literalLengths, literalLengths + literalCodeCount);
        listed.push_back(1);
        uint32_t listedFrequency[CodeLengthSymbols] = {};
        for (uint8_t length : listed)
            ++listedFrequency[length];
        uint8_t lengthLengths[CodeLengthSymbols];
        uint32_t lengthCodes[CodeLengthSymbols];
        buildLengths(listedFrequency, CodeLengthSymbols, MaxCodeLengthCodeLength, lengthLengths);
        buildCodes(lengthLengths, CodeLengthSymbols, lengthCodes);
        int lengthCount = CodeLengthSymbols;
        while (lengthCount > 4 && lengthLengths[CodeLengthOrder[lengthCount - 1]] == 0)
            --lengthCount;

        out.put(last ? 1 : 0, 1);
        out.put(2, 2); // Huffman codes of the block's own
        out.put(uint32_t(literalCodeCount - 257), 5);
        out.put(0, 5); // one distance code
        out.put(uint32_t(lengthCount - 4), 4);
        for (int k = 0; k < lengthCount; ++k)
            out.put(lengthLengths[CodeLengthOrder[k]], 3);
        for (uint8_t length : listed)
            out.put(lengthCodes[length], lengthLengths[length]);
    }

    void writeTokens(BitWriter &out, const uint16_t *tokens, qsizetype count) const
    {
        // Three literals go out in one step where they can (at most 45 bits).
        qsizetype t = 0;
        while (t < count) {
            if (t + 2 < count && (tokens[t] | tokens[t + 1] | tokens[t + 2]) < 256) {
                const uint16_t a = tokens[t], b = tokens[t + 1], c = tokens[t + 2];
                const int aBits = literalLengths[a], abBits = aBits + literalLengths[b];
                out.put(literalCodes[a] | uint64_t(literalCodes[b]) << aBits | uint64_t(literalCodes[c]) << abBits,
                        abBits + literalLengths[c]);
                t += 3;
                continue;
            }
            const uint16_t token = tokens[t];
            if (token < 256)
                out.put(literalCodes[token], literalLengths[token]);
            else
                out.put(runCodes[token - 256], runBits[token - 256]);
            ++t;
        }
        out.put(literalCodes[EndOfBlock], literalLengths[EndOfBlock]);
    }
};

} // namespace

RunLengthDeflate::RunLengthDeflate(qsizetype expectedBytes, const QByteArray &before)
{
    reserve(before.size() + 2 + expectedBytes * MaxBytesPerByte / 2 + 4 + Slack);
    auto *head = reinterpret_cast<uint8_t *>(m_out.data());
    if (!before.isEmpty())
        std::memcpy(head, before.constData(), size_t(before.size()));
    head += before.size();
    head[0] = 0x78; // deflate with a 32 KiB window
    head[1] = 0x01; // no dictionary; 0x7801 is a multiple of 31
    m_used = before.size() + 2;
}

void RunLengthDeflate::reserve(qsizetype bytes)
{
    if (m_out.size() < bytes)
        m_out.resize(std::max(bytes, m_out.size() * 3 / 2));
}

void RunLengthDeflate::add(const uint8_t *data, qsizetype size, bool last)
{
    Q_ASSERT(!m_ended);
    if (m_tokens.size() < size_t(size))
        m_tokens.resize(size_t(size));
    uint32_t frequency[LiteralLengthSymbols] = {};
    const qsizetype count = tokenise(data, size, m_previous, m_tokens.data(), frequency);
    if (size > 0)
        m_previous = data[size - 1];
    m_adler = adler32Update(m_adler, data, size_t(size));
    const BlockCodes codes(frequency);

    reserve(m_used + MaxHeaderBytes + size * MaxBytesPerByte + 4 + Slack);
    BitWriter out(reinterpret_cast<uint8_t *>(m_out.data()) + m_used, m_bits, m_bitCount);
    codes.writeHeader(out, last);
    codes.writeTokens(out, m_tokens.data(), count);
    m_used = out.out() - reinterpret_cast<uint8_t *>(m_out.data());
    m_bits = out.bits();
    m_bitCount = out.count();
    m_ended = last;
}

QByteArray RunLengthDeflate::take()
{
    Q_ASSERT(m_ended);
    auto *at = reinterpret_cast<uint8_t *>(m_out.data()) + m_used;
    if (m_bitCount > 0)
        *at++ = uint8_t(m_bits);
    for (int shift = 24; shift >= 0; shift -= 8)
        *at++ = uint8_t(m_adler >> shift);
    m_out.truncate(at - reinterpret_cast<uint8_t *>(m_out.data()));
    return std::move(m_out);
}
