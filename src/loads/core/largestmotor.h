#pragma once
// A motor-control-centre panel's largest motor, read one way by every reader. The panel
// calculation stores it in the panel record (items 10 to 15: output, cos(phi), beta, eta,
// cos(phi)S, C; items 17 to 19: starting kVA, starting time, starting method); the cable
// schedule's import carries items 16 to 19 into the feeder row's columns 25 to 28, where the
// cable form may also type them. A stored largest motor is one of three things:
//  - none: the panel has no motor. Output and factors empty, starting kVA and time "-", no
//    method. Files of every age hold it so; "-999" ("-999s") and an empty output too.
//  - unknown: a motor that may be the largest is not known (its load or motor refused, its
//    starting current no number). The mark UnknownMotorText() in every item; older files hold
//    "-" as the output.
//  - known: its figures. A figure of it that is not known (a starting time the motor's data
//    lack) holds the mark.
// No reader takes a "-" for a figure: a panel without a motor has no start to check, and an
// unknown one has none to build on. The user sees the mark as "-", as every unknown figure
// (ShownLargestMotorText); the files keep it, so that it reads back as unknown.
#include <QString>
#include <QStringView>

#include <array>

enum class LargestMotorKind {
    None,
    Unknown,
    Known,
};

// The stored mark of an unknown largest motor, and of an unknown figure of a known one.
QString UnknownMotorText();
// True for the mark (blanks around it ignored).
bool IsUnknownMotorText(QStringView text);
// A stored largest-motor text as the user sees it: the mark shows "-", anything else as it is.
QString ShownLargestMotorText(const QString& stored);

// The largest motor's rating as the panel record holds it, for the transformer's motor check.
struct LargestMotorRating
{
    LargestMotorKind kind = LargestMotorKind::None;
    double kw = 0;                 // known: the rated output, above 0
    std::array<QString, 6> items;  // known: items 10 to 15 as stored
    QString method;                // known: item 19, without the blanks around it
};
// From the record (items 10 to 15 and 19, what the rating needs). The mark in any of them is
// unknown; an empty output or "-999" is none; an output that is no number above 0 ("-"
// included) is unknown.
LargestMotorRating LargestMotorRatingOf(const std::array<QString, 20>& record);

// The largest motor's start as record items 17 to 19 or a feeder row's columns 26 to 28 (or
// the cable form's fields) give it: its starting kVA, its time in seconds (stored with or
// without its "s") and its method.
struct LargestMotorStart
{
    LargestMotorKind kind = LargestMotorKind::None;
    double kva = 0;      // known: at least 0
    double seconds = 0;  // known: at least 0
    QString method;      // known: as stored
    bool given = false;  // a starting kVA was given at all (none from an empty kVA)
};
// One stored starting figure read alone: a kVA, or a time in seconds with or without the "s"
// the panel record writes after it; a number of at least 0, taken into `out`. Both by the
// column rules of the feeder row's columns 26 and 27 (CableInputColumnOf), which name the
// cell when they refuse it.
bool ReadMotorStartKva(const QString& text, double* out);
bool ReadMotorStartSeconds(const QString& text, double* out);
// The mark in any of the three is unknown. A starting kVA that is empty (nothing given: a
// panel never computed, a form left open), "-" or "-999" is none. A number of at least 0 with
// a time that is a number of at least 0 is known; any other text in either is unknown.
LargestMotorStart LargestMotorStartOf(const QString& kva, const QString& time,
                                      const QString& method);

// The start as the panel record holds it (items 17 to 19), read with its rating (items 10 to
// 15): a known motor whose start the record gives as none (an older file stored the "-" of a
// figure the motor's data lacked) or an unknown rating is an unknown start, never a panel
// without a motor.
LargestMotorStart LargestMotorStartOfRecord(const std::array<QString, 20>& record);

// The stored texts of a largest motor's start: none "-", "-" and no method; unknown the mark
// in all three.
struct LargestMotorStartTexts
{
    QString kva;
    QString time;
    QString method;
};
LargestMotorStartTexts NoMotorStartTexts();
LargestMotorStartTexts UnknownMotorStartTexts();

// The demand without the largest load (record item 16, a feeder row's column 25), on which the
// feeder starts the largest motor: unknown when it holds text that is no number of at least 0
// ("-" a panel whose demand could not be summed, the mark); empty is none given.
bool IsUnknownDemandWithoutLargest(QStringView text);
