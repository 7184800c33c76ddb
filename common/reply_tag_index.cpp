#include "reply_tag_index.h"

#include <algorithm>

ReplyTagIndex::ReplyTagIndex(std::initializer_list<const char*> tagTexts) {
    for (const char* text : tagTexts) {
        const QByteArray tag(text);
        Q_ASSERT(!tag.isEmpty() && tags.size() < MaxTags);
        tagsStartingWith[static_cast<uint8_t>(tag[0])] |= 1u << tags.size();
        tags.append(tag);
        longestTag = qMax(longestTag, tag.size());
    }
    Reset();
}

void ReplyTagIndex::Removed(int at) {
    // A tag may now start in the last bytes in front of the cut.
    const int keep = qMax(0, at - longestTag + 1);
    decided = qMin(decided, keep);
    scannedSize = -1;
    for (int t = 0; t < tags.size(); ++t) {
        if (first[t] >= keep) {
            first[t] = -1;
            unfound |= 1u << t;
        }
    }
}

void ReplyTagIndex::Reset() {
    decided = 0;
    scannedSize = -1;
    first.fill(-1);
    unfound = tags.size() == MaxTags ? ~0u : (1u << tags.size()) - 1;
}

// Looks at the positions from `decided` on until `tag` is found, noting every other tag on
// the way. A position too near the end to hold the longest tag stays undecided: more bytes
// may complete a tag there.
void ReplyTagIndex::ScanFor(const QByteArray& buffer, int tag) {
    const char* data = buffer.constData();
    const int size = buffer.size();
    const int lastWhole = size - longestTag + 1;
    for (int at = decided; at < size; ++at) {
        if (!(tagsStartingWith[static_cast<uint8_t>(data[at])] & unfound)) continue;
        Record(data, size, at);
        if (first[tag] >= 0) {
            decided = qMax(decided, qMin(at + 1, lastWhole));
            return;
        }
    }
    decided = qMax(decided, lastWhole);
    scannedSize = size;
}

void ReplyTagIndex::Record(const char* data, int size, int at) {
    for (uint32_t candidates = tagsStartingWith[static_cast<uint8_t>(data[at])] & unfound;
         candidates != 0; candidates &= candidates - 1) {
        const int t = __builtin_ctz(candidates);
        const QByteArray& tag = tags[t];
        if (at + tag.size() <= size && std::equal(tag.begin(), tag.end(), data + at)) {
            first[t] = at;
            unfound &= ~(1u << t);
        }
    }
}
