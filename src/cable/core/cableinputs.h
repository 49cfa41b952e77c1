#pragma once
// Every stored input column of a cable schedule row described once: its column, its caption
// (the cable form's field name) and its rule - a number above 0 or at least 0, a text in a
// set, or any text - and whether an empty cell means "not given" or "unknown". The sizing
// reads a row's inputs through here, the warning lists name the cells this reader refused and
// the cable form checks by the same rules, so none of them can disagree with another.
#include "app/core/choicelists.h"
#include "app/core/columnrule.h"
#include "app/core/quantity.h"
#include "cable/core/cablerow.h"
#include "loads/core/largestmotor.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <span>
#include <vector>

enum class CableInput {
    LoadType, Kw, Kva, Phases, Wires, Voltage, StartMethod, DemandFactor, ExcludedKva,
    MotorStartKva, MotorStartTime, Length, Method, Parallel, IsMin, Maker, IsMax, CableType, Count
};

// The columns, in CableInput order (column order).
std::span<const ColumnRule> CableInputColumns();
const ColumnRule& CableInputColumnOf(CableInput id);
// The caption of a described column ("" for none).
QString CableInputCaption(int column);

// A fed panel's largest-motor figures (demand without the largest load, starting kVA, time
// and method) read as every reader of a panel's start reads them: a panel without a motor has
// no start; one with a start needs its demand and every starting figure.
struct FedPanelReading
{
    LargestMotorStart start;
    bool fed = false;            // a start to check: known or unknown
    bool kvaReadable = false;
    bool timeReadable = false;
    double kva = 0.0;            // as read, where readable
    double seconds = 0.0;
    std::optional<double> demand;  // without the largest load; empty counts 0
    bool refused = false;        // fed, and its demand or start is unknown
    bool kvaUnknown = false;     // an unknown start's starting kVA (or method) is the unknown one
    bool timeUnknown = false;    // ... its time is
};
FedPanelReading ReadFedPanel(const QString& demand, const QString& kva, const QString& time,
                             const QString& method);

// A stored row read through the descriptions: each input's typed value and the columns the
// reader refused, in column order. The load is the capacity pair (ReadCapacityPair): the kW
// where one is given, else the kVA; neither given the kVA refused; both given both refused,
// with neither value read, so every figure built on the load is "-". A starting method counts
// for a motor given in kW only; the fed-panel figures by ReadFedPanel.
struct CableRowInputs
{
    std::array<InputValue, std::size_t(CableInput::Count)> values;
    FedPanelReading panel;
    std::vector<int> refusedColumns;

    const InputValue& operator[](CableInput id) const { return values[std::size_t(id)]; }
    bool refused(CableInput id) const;
};
CableRowInputs ReadCableRowInputs(const CableRow& row);

// A motor's starting method as its rule reads it: the text without the blanks around it, the
// one the motor tables are asked with (" 리액터" is "리액터").
QString CableStartMethodOf(const QString& stored);

// The cable form's checks, on its fields as the row stores them (the maker as its code, the
// fed-panel figures only when `mccPanel`); "" when the form takes them, else the one message
// naming the first field refused. Capacity: exactly one of kW and kVA. Quantities: the number
// columns, a fed panel's starting time as soon as its largest motor has a starting kVA.
// Choices: load type, a motor's starting method, installation method, maker and cable type
// (an empty one too: the conduit rests on it). The form checks them in that order.
QString CableCapacityRefusal(const CableRow& row);
QString CableQuantityRefusal(const CableRow& row, bool mccPanel);
QString CableChoiceRefusal(const CableRow& row);

// The manual entries "반영하기" stages into a row before the sizing: the six conductor sizes
// (columns 45, 47, 50, 54, 57, 59), the frame AF (97) and the rating AT (98). Each is a
// number above 0; "-" or empty is no entry.
enum class CableManualEntry { Sb, Scb, Svd, Ssc, Smsvd, Smsth, Frame, Rating, Count };
const ColumnRule& CableManualColumnOf(CableManualEntry id);
InputValue ReadCableManual(const CableRow& row, CableManualEntry id);
// The form's check of them: "" when every one reads, else the message naming the first.
QString CableManualRefusal(const CableRow& row);
