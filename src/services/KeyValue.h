#pragma once
// Settings shared by every station: the table keyvalue, one row per numbered key with
// an integer, a text, a floating-point and a truth value.
#include "data/RecordSets.h"

class TKeyValue2 : public TRecordSet {
public:
    TKeyValue2();

    void Reload();
    // Moves to the key's row, creating the row (KeyId alone) when it is missing.
    void LocateKey(int key);
    // Stores the four values of the key and mirrors them into the current row; false
    // when no row took them.
    bool WriteValues(int key, const QString &text, bool truth, double number, int integer);

    // Key 1: offer the daily tip at start.
    bool DailyTipPrompt() { return ReadBool(1); }
    void SetDailyTipPrompt(bool value) { WriteBool(1, value); }

private:
    bool ReadBool(int key);
    void WriteBool(int key, bool value);
};

extern TKeyValue2 KeyValues;
