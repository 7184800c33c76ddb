#pragma once

#include <QByteArray>
#include <QVector>
#include <array>
#include <cstdint>
#include <initializer_list>

// Where each known reply tag first occurs in a receive buffer that grows at its end and loses
// frames from anywhere. Every byte is looked at once until a frame is cut out in front of it:
// a search does not allocate, and bytes that start no tag cost nothing on later arrivals, so
// an arrival behind a long backlog costs what the new bytes cost.
//
// The owner tells the index about every change to the buffer other than an append.
class ReplyTagIndex {
public:
    static constexpr int MaxTags = 32;

    // Tags are addressed by their position in this list; at most MaxTags.
    ReplyTagIndex(std::initializer_list<const char*> tags);

    // The position of the first occurrence of tag `tag` in `buffer`, or -1.
    int Find(const QByteArray& buffer, int tag) {
        if (first[tag] >= 0 || scannedSize == buffer.size()) return first[tag];
        ScanFor(buffer, tag);
        return first[tag];
    }
    // Bytes were removed from `buffer` starting at `at`.
    void Removed(int at);
    // The buffer was emptied or cut at its front.
    void Reset();

private:
    void ScanFor(const QByteArray& buffer, int tag);
    void Record(const char* data, int size, int at);

    QVector<QByteArray> tags;
    std::array<uint32_t, 256> tagsStartingWith{};  // a bit per tag, by first byte
    int longestTag = 0;
    // No tag starts below `decided` except those in `first`; first[t] is -1 when tag t does
    // not start there, and then its bit is set in `unfound`.
    int decided = 0;
    std::array<int, MaxTags> first{};
    uint32_t unfound = 0;
    int scannedSize = -1;  // the buffer's size when a search last went through to its end
};
