#pragma once

#include <QByteArray>
#include <QList>
#include <QtTest>

#include "area_case_data.h"
#include "scanner_peer.h"

// What a transfer of all data looks like from the emulated scanner's side, for the link
// benches of every build (each with its `emulator` and Tags()).

// Case indexes carried by the requests with `tag`, in order.
template <class Bench>
QList<int> CasesOf(const Bench& b, const char* tag) {
    QList<int> cases;
    for (const ReceivedRequest& r : b.emulator.requests) {
        if (r.tag == tag) cases.append(static_cast<uint8_t>(r.frame.at(5)));
    }
    return cases;
}

inline QList<int> AllCases() {
    QList<int> cases;
    for (int c = 0; c < AreaCaseData::CaseCount; ++c) cases.append(c);
    return cases;
}

// The tags up to the last one of the transfer, without the simulation polls after it.
template <class Bench>
QList<QByteArray> TransferTags(const Bench& b, const char* last) {
    QList<QByteArray> tags = b.Tags();
    while (!tags.isEmpty() && tags.last() != last) tags.removeLast();
    return tags;
}

// The first request frame with `tag` (and, for a chunk, the case index `caseIndex`).
template <class Bench>
QByteArray SentFrame(const Bench& b, const char* tag, int caseIndex = -1) {
    for (const ReceivedRequest& r : b.emulator.requests) {
        if (r.tag == tag && (caseIndex < 0 || static_cast<uint8_t>(r.frame.at(5)) == caseIndex))
            return r.frame;
    }
    return QByteArray();
}

// On Ethernet the stream is stopped first; then the 64 chunks, the cases, the parameters.
inline QList<QByteArray> Expected(bool ethernet, const char* chunk, const char* caseTag,
                                  const char* para) {
    QList<QByteArray> tags;
    if (ethernet) tags.append("RAuto");
    for (int c = 0; c < AreaCaseData::CaseCount; ++c) tags.append(chunk);
    tags << caseTag << para;
    return tags;
}

// A read-all against a scanner whose every reply comes `lateMs` after its request, later than
// the time-out: each time-out restarts the upload at case 0, where the late reply of the
// request before may be taken. The time-outs of the one upload still add up to the warning:
// case 0 goes out at most once and again after each of the three resends, then all work ends.
template <class Bench>
void CheckLateRepliesEndTheReadAll(Bench& b, int lateMs, int maxRetries) {
    b.emulator.AddFault({QByteArray(), EmulatorFault::Late, lateMs, 0, -1});
    b.link->ReadSensorAllDataSlots();
    QTRY_VERIFY_WITH_TIMEOUT(!b.prompts.requests.isEmpty(), 40000);
    QCOMPARE(b.prompts.Texts(), QStringList{"Connect OverTimer, Check Connect"});
    const int restarts = CasesOf(b, "RArea").count(0);
    QVERIFY2(restarts > 1 && restarts <= maxRetries + 1, qPrintable(QString::number(restarts)));
    const auto& flags = b.link->Requests();
    QVERIFY(!flags.readAreaRequest && !flags.readCaseRequest && !flags.readParaRequest);
    QVERIFY(!b.progress->visible);
}

// Noise in front of every reply, in the same write: the receive buffer reaches its bound
// several times during the upload, each time in an arrival that also brings a chunk, and the
// read-all still completes.
template <class Bench>
void CheckNoisyRepliesCarryTheReadAll(Bench& b) {
    b.emulator.AddFault({QByteArray(), EmulatorFault::Noise, 1500, 0, -1});
    b.link->ReadSensorAllDataSlots();
    QTRY_VERIFY_WITH_TIMEOUT(!b.link->Requests().readParaRequest, 30000);
    QCOMPARE(b.prompts.Texts(), QStringList{"Parameters Read OK"});
    QCOMPARE(CasesOf(b, "RArea").mid(CasesOf(b, "RArea").size() - AreaCaseData::CaseCount),
             AllCases());
}
