/*
 * Checks ReplyTagIndex, which finds the first position of each of four tags in a buffer that grows
 * by reads and shrinks by cuts. Every answer is held against QByteArray::indexOf. Fixed rows cover
 * split tags, repeated bytes, case, cuts that join or move tags, and Reset, and seeded random runs
 * mix appends and cuts.
 */
#include <QRandomGenerator>
#include <QtTest>

#include "frame_crc.h"
#include "reply_tag_index.h"

namespace {
// The enum indexes Tags, so Find(buffer, Magic) searches for KRVX, the one four-byte tag.
const char* const Tags[] = {"RBoot", "RPara", "WPara", "KRVX"};
enum { RBoot, RPara, WPara, Magic };

ReplyTagIndex MakeIndex() { return ReplyTagIndex({Tags[0], Tags[1], Tags[2], Tags[3]}); }

// What the index must agree with: a plain search of the whole buffer.
void CompareWithPlainSearch(ReplyTagIndex& index, const QByteArray& buffer) {
    for (int t = 0; t < 4; ++t) {
        QCOMPARE(index.Find(buffer, t), buffer.indexOf(Tags[t]));
    }
}
}  // namespace

class TestReplyTagIndex : public QObject {
    Q_OBJECT
private slots:
    // Each row: pieces appended one after another; the positions after the last.
    void findsTheFirstOccurrence_data() {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QList<int>>("first");
        QTest::newRow("nothing") << QList<QByteArray>{""} << QList<int>{-1, -1, -1, -1};
        QTest::newRow("one read") << QList<QByteArray>{"xxRParaWParaRPara"}
                                  << QList<int>{-1, 2, 7, -1};
        // The first search sees only "RBo" at 2, yet RBoot must be reported at 2 once "ot"
        // arrives, not searched for past the partial tag.
        QTest::newRow("tag split over reads")
            << QList<QByteArray>{"zzRBo", "ot"} << QList<int>{2, -1, -1, -1};
        QTest::newRow("tag split byte by byte")
            << QList<QByteArray>{"K", "R", "V", "X"} << QList<int>{-1, -1, -1, 0};
        QTest::newRow("short tag at the end")
            << QList<QByteArray>{"RBootKRVX"} << QList<int>{0, -1, -1, 5};
        // RPara starts at the last of four R's (position 3), so a match begun at an earlier R must
        // not hide it.
        QTest::newRow("first byte repeated")
            << QList<QByteArray>{"RRRRPa", "ra"} << QList<int>{-1, 3, -1, -1};
        // Matching is case-sensitive: only the third piece matches, at 5 + 5 = 10.
        QTest::newRow("case differs")
            << QList<QByteArray>{"rboot", "RBOOT", "RBoot"} << QList<int>{10, -1, -1, -1};
    }
    void findsTheFirstOccurrence() {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QList<int>, first);
        ReplyTagIndex index = MakeIndex();
        QByteArray buffer;
        for (const QByteArray& piece : pieces) {
            buffer += piece;
            // Only RBoot is asked while the buffer grows; the other tags are first asked once it
            // is complete.
            index.Find(buffer, RBoot);  // a search on every arrival, as the link does
        }
        for (int t = 0; t < 4; ++t) QCOMPARE(index.Find(buffer, t), first[t]);
    }

    // Cutting a frame out joins the bytes on either side: a tag may form across the cut, and
    // the tags behind it move with it. Each row cuts `length` bytes at `at` after a search.
    void cutsMoveAndFormTags_data() {
        QTest::addColumn<QByteArray>("buffer");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("length");
        QTest::addColumn<QList<int>>("first");
        // Removing "WPara" from "RBWParaoot" leaves "RBoot", so RBoot appears at 0 and WPara is
        // gone.
        QTest::newRow("tag formed across the cut")
            << QByteArray("RBWParaoot") << 2 << 5 << QList<int>{0, -1, -1, -1};
        // RPara is the cut bytes; WPara moves from 11 to 6 and KRVX from 18 to 13.
        QTest::newRow("tags behind the cut move")
            << QByteArray("..RPara....WPara..KRVX") << 2 << 5 << QList<int>{-1, -1, 6, 13};
        QTest::newRow("cut at the very end")
            << QByteArray("RParaWPara") << 5 << 5 << QList<int>{-1, 0, -1, -1};
    }
    void cutsMoveAndFormTags() {
        QFETCH(QByteArray, buffer);
        QFETCH(int, at);
        QFETCH(int, length);
        QFETCH(QList<int>, first);
        ReplyTagIndex index = MakeIndex();
        // A full search first, so the index holds state that the cut must correct; Removed then
        // gets only the cut's start, after the buffer has shrunk.
        CompareWithPlainSearch(index, buffer);
        buffer.remove(at, length);
        index.Removed(at);
        for (int t = 0; t < 4; ++t) QCOMPARE(index.Find(buffer, t), first[t]);
    }

    void resetForgetsEverything() {
        ReplyTagIndex index = MakeIndex();
        QByteArray buffer = "zzzzRPara";
        QCOMPARE(index.Find(buffer, RPara), 4);
        buffer = "RParazzzz";
        // Replacing the buffer is neither an append nor a cut; after Reset the search starts over
        // and finds RPara at 0.
        index.Reset();
        QCOMPARE(index.Find(buffer, RPara), 0);
    }

    // Random arrivals and cuts, from bytes rich in tag letters, against the plain search.
    void agreesWithAPlainSearch_data() {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 8; ++seed) {
            QTest::newRow(qPrintable(QString("seed %1").arg(seed))) << seed;
        }
    }
    void agreesWithAPlainSearch() {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        const QByteArray alphabet = "RBootParaWKVXz";
        ReplyTagIndex index = MakeIndex();
        QByteArray buffer;
        for (int step = 0; step < 400; ++step) {
            // Choices 0-1 append, 2-3 cut at a found tag, and 4 cuts at a random position: 2, 2
            // and 1 in 5.
            const int choice = random.bounded(5);
            if (choice < 2) {
                QByteArray piece;
                // Up to 11 pieces, each a whole tag one time in three and otherwise one letter; n
                // may be 0, which appends nothing.
                for (int n = random.bounded(0, 12); n > 0; --n) {
                    piece += random.bounded(3) == 0
                                 ? QByteArray(Tags[random.bounded(4)])
                                 : QByteArray(1, alphabet[random.bounded(alphabet.size())]);
                }
                buffer += piece;
            } else if (choice < 4) {
                const int tag = random.bounded(4);
                const int at = index.Find(buffer, tag);
                if (at >= 0) {
                    // The cut is 1 to 8 bytes, which may end mid-tag or run past the buffer's end.
                    buffer.remove(at, random.bounded(1, 9));
                    index.Removed(at);
                }
            } else if (!buffer.isEmpty()) {
                const int at = random.bounded(buffer.size());
                buffer.remove(at, random.bounded(1, 6));
                index.Removed(at);
            }
            CompareWithPlainSearch(index, buffer);
        }
    }

    // The link's use: the search result handed to the frame cut.
    void foundTagFeedsTheFrameCut() {
        ReplyTagIndex index = MakeIndex();
        // With its CRC appended, the reply becomes the eight-byte frame whose length is passed
        // below. The buffer first holds two stray bytes and all but the frame's last byte, so
        // WPara is found at 2 but the cut must wait.
        QByteArray reply("WPara\x00", 6);
        AppendFrameCrc(reply);
        QByteArray buffer = "xy" + reply.left(7);
        QByteArray frame;
        QCOMPARE(TakeReplyFrameAt(buffer, index.Find(buffer, WPara), 8, true, &frame),
                 FrameSearch::Incomplete);
        buffer += reply.right(1);
        QCOMPARE(TakeReplyFrameAt(buffer, index.Find(buffer, WPara), 8, true, &frame),
                 FrameSearch::Found);
        QCOMPARE(frame, reply);
        // Found takes the frame out of the buffer and leaves the bytes before it.
        QCOMPARE(buffer, QByteArray("xy"));
    }
};

QTEST_GUILESS_MAIN(TestReplyTagIndex)
#include "tst_reply_tag_index.moc"
