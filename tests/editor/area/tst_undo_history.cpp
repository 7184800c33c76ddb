/*
 * Checks the per-case undo history and the clipboard operations on AreaCaseData by calling the
 * free functions directly, with no window. Each case keeps its own list of snapshots in
 * undoHistory and a position in undoPos. SaveUndoStep drops any redo entries after the position
 * and appends the current case. UndoStep and RedoStep move the position and write that snapshot
 * back, and RestartUndoHistories seeds every list with its case as it stands. The clipboard
 * functions change cases but record nothing, so a paste is lost once Undo or Redo writes a
 * snapshot over it.
 */
#include <QtTest>

#include "area_clipboard.h"
#include "undo_history.h"

namespace {
// An edit of the current case that a user could make: a new point in output 1.
void EditCurrent(AreaCaseData& data, int x) { data.current().Out1Points.append(QPoint(x, 0)); }

// A model as the main window leaves it: detection size 1 everywhere.
AreaCaseData StartedModel() {
    // Setting 1 makes each case differ from blankRecord, whose DetectionSize is 0, so a test can
    // tell a restored blank snapshot from an untouched case.
    AreaCaseData data;
    for (AreaCaseRecord& area : data.areas) area.DetectionSize = 1;
    return data;
}
}  // namespace

class TestUndoHistory : public QObject {
    Q_OBJECT
private slots:
    void firstUndoOfAFreshCaseGivesTheBlankRecord() {
        AreaCaseData data = StartedModel();
        EditCurrent(data, 10);
        // A fresh history holds one entry, the blank record rather than the started case, so this
        // save makes two entries at position 1.
        SaveUndoStep(data);
        QVERIFY(data.modified);
        // Going back to position 0 writes the blank snapshot, which loses the DetectionSize of 1
        // set by StartedModel.
        UndoStep(data);
        QCOMPARE(data.areas[0], data.blankRecord);
        QCOMPARE(data.areas[0].DetectionSize, 0);
        QCOMPARE(data.undoPos[0], 0);
    }

    void undoAtTheOldestChangesNothingButMarksModified() {
        AreaCaseData data = StartedModel();
        const AreaCaseRecord before = data.areas[0];
        // At position 0 there is nothing older: the case keeps DetectionSize 1 instead of being
        // reset to the blank snapshot, yet modified is still set.
        UndoStep(data);
        QCOMPARE(data.areas[0], before);
        QVERIFY(data.modified);
        data.modified = false;
        // With one entry the position is also the newest, so Redo likewise leaves the case alone
        // and only marks it modified.
        RedoStep(data);
        QCOMPARE(data.areas[0], before);
        QVERIFY(data.modified);
    }

    void undoRedoWalkTheHistory() {
        AreaCaseData data;
        for (int x = 1; x <= 3; ++x) {
            EditCurrent(data, x);
            SaveUndoStep(data);
        }
        // Three saves give four entries at positions 0 to 3; two undos reach position 1, whose
        // snapshot holds one point.
        UndoStep(data);
        UndoStep(data);
        QCOMPARE(data.areas[0].Out1Points.size(), 1);
        RedoStep(data);
        QCOMPARE(data.areas[0].Out1Points.size(), 2);
        RedoStep(data);
        RedoStep(data);  // past the newest: stays
        QCOMPARE(data.areas[0].Out1Points.size(), 3);
        // The extra redo did not move the position past the newest entry, 3.
        QCOMPARE(data.undoPos[0], 3);
    }

    void recordingAfterUndoDropsTheRedoSteps() {
        AreaCaseData data;
        EditCurrent(data, 1);
        SaveUndoStep(data);
        EditCurrent(data, 2);
        SaveUndoStep(data);
        // Undo to position 1 restores the one-point snapshot; the new edit then adds x = 3 to it.
        UndoStep(data);
        EditCurrent(data, 3);
        // Saving at position 1 cuts the entry with points 1 and 2, which leaves blank, {1} and {1,
        // 3}.
        SaveUndoStep(data);
        QCOMPARE(data.undoHistory[0].size(), 3);
        const AreaCaseRecord newest = data.areas[0];
        // Redo at the newest entry changes nothing.
        RedoStep(data);
        QCOMPARE(data.areas[0], newest);
        QCOMPARE(data.undoHistory[0].last().Out1Points, QList<QPoint>()
                                                            << QPoint(1, 0) << QPoint(3, 0));
    }

    void historyKeepsTheLastHundredStates() {
        AreaCaseData data;
        // 150 saves on top of the initial entry make 151 states; trimming to 100 drops the blank
        // entry and OpenDelay 1 to 50.
        for (int x = 1; x <= 150; ++x) {
            data.current().OpenDelay = x;
            SaveUndoStep(data);
        }
        QCOMPARE(data.undoHistory[0].size(), UndoHistoryLimit);
        QCOMPARE(data.undoHistory[0].first().OpenDelay, 51);
        // The position follows the trim: 151 entries would put it at 150, and removing 51 leaves
        // 99.
        QCOMPARE(data.undoPos[0], 99);
        for (int i = 0; i < 99; ++i) UndoStep(data);
        QCOMPARE(data.areas[0].OpenDelay, 51);
        // Position 0 is the oldest kept state, so one more undo does nothing.
        UndoStep(data);
        QCOMPARE(data.areas[0].OpenDelay, 51);
        // 120 redos overshoot the 99 steps available and stop at the newest state.
        for (int i = 0; i < 120; ++i) RedoStep(data);
        QCOMPARE(data.areas[0].OpenDelay, 150);
        data.current().OpenDelay = 151;
        SaveUndoStep(data);  // at the cap: the oldest goes, the size stays
        QCOMPARE(data.undoHistory[0].size(), UndoHistoryLimit);
        QCOMPARE(data.undoHistory[0].first().OpenDelay, 52);
    }

    void eachCaseHasItsOwnHistory() {
        AreaCaseData data;
        // Each call acts on the case named by currentArea at the moment it is called.
        data.currentArea = 2;
        EditCurrent(data, 5);
        SaveUndoStep(data);
        const AreaCaseRecord case2 = data.areas[2];
        data.currentArea = 7;
        // Case 7 has only its initial entry, so this undo neither touches case 2 nor moves its
        // position.
        UndoStep(data);
        QCOMPARE(data.areas[2], case2);
        QCOMPARE(data.undoPos[2], 1);
        QCOMPARE(data.undoHistory[2].size(), 2);
    }

    void currentAreaBeyondTheLastCaseIsLimited_data() {
        QTest::addColumn<int>("operation");
        // Rows 0, 1 and 2 stand for SaveUndoStep, UndoStep and RedoStep.
        for (int op = 0; op < 3; ++op) QTest::newRow(qPrintable(QString::number(op))) << op;
    }
    void currentAreaBeyondTheLastCaseIsLimited() {
        QFETCH(int, operation);
        AreaCaseData data;
        // 70 is past the last case; each of the three calls clamps currentArea to 63 before using
        // it.
        data.currentArea = 70;
        data.areas[63].OpenDelay = 4;
        if (operation == 0) SaveUndoStep(data);
        if (operation == 1) UndoStep(data);
        if (operation == 2) RedoStep(data);
        QCOMPARE(data.currentArea, 63);
        // After clamping, the save recorded case 63 itself, including OpenDelay 4.
        if (operation == 0) QCOMPARE(data.undoHistory[63].last().OpenDelay, 4);
    }

    // Opening a project or reading all from the scanner starts every history afresh at the
    // cases as they are: Undo goes back no further, whatever was recorded before.
    void restartStartsEveryHistoryAtItsCase() {
        AreaCaseData data;
        data.areas[0].OpenDelay = 1;
        SaveUndoStep(data);
        data.areas[0].OpenDelay = 2;
        SaveUndoStep(data);
        // Case 0 now sits at position 1 of three entries, so the restart must also drop a redo
        // entry.
        UndoStep(data);  // case 0 sits inside its history
        data.areas[0].OpenDelay = 20;  // what the file or the scanner brought
        data.areas[40].OpenDelay = 9;
        data.currentArea = 99;
        data.modified = false;
        RestartUndoHistories(data);
        // Restarting counts as no change, so modified stays as it was.
        QVERIFY(!data.modified);
        QCOMPARE(data.currentArea, 99);  // neither used nor limited
        for (int c = 0; c < AreaCaseData::CaseCount; ++c) {
            // Every case, touched or not, gets a one-entry history of its current record rather
            // than blankRecord.
            QCOMPARE(data.undoHistory[c], QList<AreaCaseRecord>{data.areas[c]});
            QCOMPARE(data.undoPos[c], 0);
        }

        data.currentArea = 0;
        QVERIFY(!CanUndo(data));
        UndoStep(data);
        QCOMPARE(data.areas[0].OpenDelay, 20);
        data.areas[0].OpenDelay = 21;
        SaveUndoStep(data);
        // The first undo returns to 20 at position 0; the second finds nothing older and keeps 20.
        UndoStep(data);
        UndoStep(data);
        QCOMPARE(data.areas[0].OpenDelay, 20);
        RedoStep(data);
        QCOMPARE(data.areas[0].OpenDelay, 21);
    }

    // Undo and Redo are offered exactly where they would change the current case.
    void stepsOfferedFollowThePositionAndTheCurrentCase() {
        AreaCaseData data;
        QVERIFY(!CanUndo(data));
        QVERIFY(!CanRedo(data));
        EditCurrent(data, 1);
        SaveUndoStep(data);
        EditCurrent(data, 2);
        SaveUndoStep(data);
        QVERIFY(CanUndo(data));
        QVERIFY(!CanRedo(data));
        UndoStep(data);
        QVERIFY(CanUndo(data));
        QVERIFY(CanRedo(data));
        // Position 0 of three entries: nothing older, two newer.
        UndoStep(data);
        QVERIFY(!CanUndo(data));
        QVERIFY(CanRedo(data));
        data.currentArea = 70;  // beyond the last case: the last case's history answers
        QVERIFY(!CanUndo(data));
        QVERIFY(!CanRedo(data));
        // Unlike Save, Undo and Redo, the Can functions leave currentArea unclamped.
        QCOMPARE(data.currentArea, 70);
    }

    void clipboardRecordsNoStep_data() {
        QTest::addColumn<int>("operation");
        QTest::newRow("copy") << 0;
        QTest::newRow("cut") << 1;
        QTest::newRow("paste") << 2;
        QTest::newRow("delete") << 3;
        QTest::newRow("delete all") << 4;
    }
    void clipboardRecordsNoStep() {
        QFETCH(int, operation);
        AreaCaseData data = StartedModel();
        data.currentArea = 5;
        EditCurrent(data, 1);
        SaveUndoStep(data);
        // Cleared so the check below sees only what the clipboard operation sets.
        data.modified = false;
        const auto histories = data.undoHistory;
        const auto positions = data.undoPos;
        // The order matches the data rows: copy, cut, paste, delete, delete all.
        void (*const operations[])(AreaCaseData&) = {CopyArea, CutArea, PasteArea, DeleteArea,
                                                     DeleteAllAreas};
        operations[operation](data);
        QCOMPARE(data.undoHistory, histories);
        QCOMPARE(data.undoPos, positions);
        // Only copy leaves modified false; every other operation changes a case and sets it.
        QCOMPARE(data.modified, operation != 0);
        // Case 5 is in range, so the clamp in delete all leaves it unchanged.
        QCOMPARE(data.currentArea, 5);
    }

    void cutThenPasteMovesACase() {
        AreaCaseData data = StartedModel();
        data.currentArea = 5;
        EditCurrent(data, 42);
        const AreaCaseRecord moved = data.areas[5];
        CutArea(data);
        // Cut copies the case to the clipboard and writes blankRecord over the case.
        QCOMPARE(data.clipboard, moved);
        QCOMPARE(data.areas[5], data.blankRecord);
        QCOMPARE(data.areas[5].DetectionSize, 0);
        data.currentArea = 9;
        PasteArea(data);
        QCOMPARE(data.areas[9], moved);
        data.areas[9].Out1Points.clear();  // the clipboard is a copy
        QCOMPARE(data.clipboard, moved);
    }

    void pasteBeforeAnyCopyWritesTheBlankClipboard() {
        AreaCaseData data = StartedModel();
        // The clipboard starts equal to blankRecord, so a paste before any copy blanks the case.
        PasteArea(data);
        QCOMPARE(data.areas[0], data.blankRecord);
    }

    void copyIsIndependentOfLaterEdits() {
        AreaCaseData data;
        EditCurrent(data, 1);
        CopyArea(data);
        EditCurrent(data, 2);
        QCOMPARE(data.clipboard.Out1Points.size(), 1);
        // Copy changes no case and so leaves modified false.
        QVERIFY(!data.modified);
    }

    void deleteAllBlanksEveryCase() {
        AreaCaseData data = StartedModel();
        data.currentArea = 80;
        DeleteAllAreas(data);
        // DeleteAllAreas clamps an out-of-range currentArea just as the undo calls do.
        QCOMPARE(data.currentArea, 63);
        for (const AreaCaseRecord& area : data.areas) QCOMPARE(area, data.blankRecord);
    }

    void pasteThenUndoRedoLosesThePaste() {
        AreaCaseData data;
        EditCurrent(data, 1);
        SaveUndoStep(data);
        const AreaCaseRecord recorded = data.areas[0];
        data.clipboard.OpenDelay = 7;
        // The paste is not recorded: undo goes to position 0, and redo writes the saved snapshot
        // back over the pasted case.
        PasteArea(data);
        UndoStep(data);
        RedoStep(data);
        QCOMPARE(data.areas[0], recorded);

        data.currentArea = 1;  // only the initial snapshot: the paste stays
        PasteArea(data);
        // Case 1's history has one entry, so neither undo nor redo writes a snapshot.
        UndoStep(data);
        RedoStep(data);
        QCOMPARE(data.areas[1], data.clipboard);
    }
};

QTEST_GUILESS_MAIN(TestUndoHistory)
#include "tst_undo_history.moc"
