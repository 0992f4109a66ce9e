#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

// A zlib stream (RFC 1950 and 1951) made of literals and runs of the byte
// before (distance 1 only), one block with Huffman codes of its own per piece
// added.
//
// For PNG rows filtered Up: flat areas become long runs of zeros, and a
// photo's detail is left to the Huffman codes. Searching further back for
// matches, as general compressors do, gains little on a photo and costs most
// of their time.
class RunLengthDeflate
{
public:
    // `expectedBytes`: about how much will be added, to size the output once.
    // The stream follows `before` in the same buffer (a file's start, so that
    // the stream is never copied to go behind it).
    explicit RunLengthDeflate(qsizetype expectedBytes, const QByteArray &before = QByteArray());

    // Compresses `size` bytes as one block; the last piece ends the stream.
    void add(const uint8_t *data, qsizetype size, bool last);

    // `before` and the whole stream, once the last piece was added.
    QByteArray take();

private:
    void reserve(qsizetype bytes);

    QByteArray m_out;
    std::vector<uint16_t> m_tokens; // of the piece being added, kept for the next
    qsizetype m_used = 0;
    uint64_t m_bits = 0;
    int m_bitCount = 0;
    int m_previous = -1; // the byte before the next piece, −1 at the start
    uint32_t m_adler = 1;
    bool m_ended = false;
};
