#include "loads/core/mccload.h"

#include "app/core/calcutil.h"
#include "app/core/sevrin.h"
#include "app/core/quantity.h"
#include "platform/prompt.h"

#include <cmath>

namespace {

bool Is(const QString& text, const char* value)
{
    return IsStoredKey(text, QLatin1String(value));
}

// A product of factors; no value when any of them has none (a factor of the motor's data
// given as "-" cannot be taken as 0 or 1 without inventing a starting current), and when the
// product leaves the printable range.
double Product(std::initializer_list<double> factors)
{
    double r = 1.0;
    for (double f : factors) {
        if (IsNoValue(f) || !IsPrintable(f))
            return NO_VALUE;
        r *= f;
    }
    return IsPrintable(r) ? r : NO_VALUE;
}

// kW over efficiency and power factor: the apparent power a motor draws; no value when any of
// the three has none.
double ApparentKva(double kw, double eta, double cosPhi)
{
    if (IsNoValue(kw) || IsNoValue(eta) || IsNoValue(cosPhi))
        return NO_VALUE;
    return Product({kw, 1.0 / eta, 1.0 / cosPhi});
}

// A figure with `decimals` decimals; "-" for no value and for anything not printable, so that
// no "nan", "inf" or 300-digit number reaches the list or the workbook.
QString Figure(double v, int decimals)
{
    if (IsNoValue(v) || !IsPrintable(v))
        return QStringLiteral("-");
    return FormatFixed(v, decimals);
}

}  // namespace

MccLoadConditions MccLoadConditionsOf(const MccDesignConditions& c)
{
    MccLoadConditions r;
    r.k = OptionValue(DesignOptions::InrushMultiple, c.inrushMultipleIndex);
    r.tmSoftStarter = OptionValue(DesignOptions::StartTime, c.startTimeIndex[3]);
    r.tmInverter = OptionValue(DesignOptions::StartTime, c.startTimeIndex[4]);
    r.startPowerFactor = OptionValue(DesignOptions::StartPowerFactor, c.startPowerFactorIndex);
    return r;
}

MccLoadConditions MccLoadConditionsOf(const CSevrinApp& app)
{
    return MccLoadConditionsOf(MccDesignConditionsOf(app.MotorControlCenterBlock));
}

MotorDataLookup AppMotorLookup(CSevrinApp& app)
{
    return [&app](double kW, const QString& method, MotorRow& fields) {
        return app.FindMotorData(kW, method, fields);
    };
}

void CalcMccLoadRow(MccLoadRow& row, const MccLoadConditions& c, const MotorDataLookup& findMotor)
{
    using namespace MccCol;
    // Each input through its column's rule: a load or demand factor the rule refuses is no
    // value and leaves every figure computed from it "-".
    const MccRowRules rules(row);
    const auto input = [&rules](MccInput id) { return rules.read(id); };
    const QString kind = row[Kind];
    const QString method = input(MccInput::StartMethod).text;
    const bool motor = Is(kind, "M");
    const bool linked3p = Is(kind, "L3P");
    const InputValue kwInput = input(MccInput::Kw);
    const double p = kwInput.number.value_or(NO_VALUE);
    // A phase count the rule refuses is computed as three-phase; the row shows "-" for it.
    const int n = input(MccInput::Phases).text == QLatin1String("2P") ? 2 : 3;
    const double df = input(MccInput::DemandFactor).number.value_or(NO_VALUE);
    const bool softStarter = Is(method, "S.S");
    const bool inverter = Is(method, "INV");
    // "Elev" is no item of the combo but may be typed: a current-limited lift drive.
    const bool limited = softStarter || inverter || Is(method, "Elev");

    // 1. Motor data.
    double beta = NO_VALUE, cc = NO_VALUE, lambda = NO_VALUE, k = NO_VALUE, tm = NO_VALUE;
    double capacitor = NO_VALUE, unitSize = 200, eta = 1.0, cosPhi = 0.8;
    QString ct = QStringLiteral("-");
    MotorRow data;
    if (motor && findMotor && !IsNoValue(p) && findMotor(p, method, data)) {
        beta = QuantityOr(data[MotorField::Beta], QuantitySign::Positive);
        cc = QuantityOr(data[MotorField::C], QuantitySign::Positive);
        lambda = QuantityOr(data[MotorField::Lambda], QuantitySign::Positive);
        k = QuantityOr(data[MotorField::K], QuantitySign::Positive);
        tm = QuantityOr(data[MotorField::Tm], QuantitySign::Positive);
        capacitor = QuantityOr(data[MotorField::Capacitor], QuantitySign::Positive);
        unitSize = QuantityOr(data[MotorField::UnitSize], QuantitySign::Positive);
        // No CT in the data (a CT factor that is no number, a current past the CT table) is no
        // figure: "-", never an empty cell.
        ct = IsOpenEntry(data[MotorField::Ct]) ? QStringLiteral("-") : data[MotorField::Ct];
        eta = QuantityOr(data[MotorField::Efficiency], QuantitySign::Positive);
        cosPhi = QuantityOr(data[MotorField::PowerFactor], QuantitySign::Positive);
    }
    // 2. Starting times of the current-limited starters are the project's choice.
    if (softStarter)
        tm = c.tmSoftStarter;
    else if (inverter)
        tm = c.tmInverter;

    // 3. Input load, kVA. Missing motor data leave it without a value rather than infinite.
    double s = input(MccInput::Kva).number.value_or(NO_VALUE);
    if (kwInput.given)
        s = ApparentKva(p, eta, cosPhi);
    if (!IsPrintable(s))
        s = NO_VALUE;

    // 4. Wiring and voltage (the standard low voltages, not the panel's).
    const QString wires = inverter || linked3p ? QStringLiteral("4W")
                          : n == 2             ? QStringLiteral("2W")
                                               : QStringLiteral("3W");
    const QString voltage = n == 3 ? QStringLiteral("0.38") : QStringLiteral("0.22");
    const double v = n == 3 ? 0.38 : 0.22;

    // 5. Design current, A.
    const double ib = IsNoValue(s) ? NO_VALUE : (n == 3 ? s / std::sqrt(3.0) / v : s / v);

    // 6.-8. Starting current, inrush current, starting power factor (motors only).
    double ims = NO_VALUE, ii = NO_VALUE, startPf = NO_VALUE;
    if (motor) {
        ims = limited ? Product({ib, lambda}) : Product({ib, beta, cc});
        ii = softStarter || inverter ? ims : Product({ims, c.k});
        startPf = c.startPowerFactor;
    }

    // 9. Demand load.
    const double dl = Product({s, df});

    // 10. Line shares: three-phase loads and "L3P" spread equally; a two-phase motor sits on L1.
    const bool spread = n == 3 || linked3p;
    const double share = spread ? (IsNoValue(dl) ? NO_VALUE : dl / 3.0) : dl;
    const std::array<bool, 3> lines = MccLineUse(kind, row[Phases]);
    const double l1 = lines[0] ? share : NO_VALUE;
    const double l2 = lines[1] ? share : NO_VALUE;
    const double l3 = lines[2] ? share : NO_VALUE;

    // 11. Summary of a motor.
    double motorKw = NO_VALUE, startKva = NO_VALUE, motorDl = NO_VALUE;
    if (motor) {
        motorKw = p;
        const double base = ApparentKva(p, eta, cosPhi);
        startKva = limited ? Product({base, lambda}) : Product({base, beta, cc});
        motorDl = dl;
    }

    // 12. Write the row.
    row[InputKva] = Figure(s, 2);
    row[Wires] = wires;
    row[Voltage] = voltage;
    row[Efficiency] = Figure(eta, 3);
    row[PowerFactor] = Figure(cosPhi, 3);
    row[DesignCurrent] = Figure(ib, 2);
    const double starting[8] = {beta, cc, lambda, k, ims, ii, tm, startPf};
    for (int i = 0; i < 8; ++i)
        row[std::size_t(Beta + i)] = Figure(starting[i], 2);
    row[DemandKva] = Figure(dl, 2);
    row[L1] = Figure(l1, 2);
    row[L2] = Figure(l2, 2);
    row[L3] = Figure(l3, 2);
    row[Ct] = ct;
    row[Capacitor] = Figure(capacitor, 0);
    row[UnitSize] = Figure(unitSize, 0);
    row[MotorKw] = Figure(motorKw, 2);
    // A load that is no motor and has no method, or "-" between blanks: "-", as the form stores it.
    row[MotorMethod] = motor || MccStartMethodRefused(kind, row[StartMethod]) ? method : QStringLiteral("-");
    row[MotorTime] = Figure(tm, 0);
    row[MotorStartKva] = Figure(startKva, 2);
    row[MotorDemand] = Figure(motorDl, 2);
    row[Note] = QString();
}

std::array<bool, 3> MccLineUse(const QString& kind, const QString& phases)
{
    const bool twoPhase = Is(phases, "2P");
    if (!twoPhase || Is(kind, "L3P"))
        return {true, true, true};
    return {Is(kind, "M") || Is(kind, "L1"), Is(kind, "L2"), Is(kind, "L3")};
}

namespace {

// The motor check of the input check: the library's motor of that kW and starting method,
// with an efficiency and a power factor above 0 (the input load is kW / eta / cos(phi)).
MccLoadRefusal CheckMotor(const QString& kwText, const QString& method,
                          const MotorDataLookup& findMotor)
{
    const InputValue kw = ReadColumn(MccInputColumnOf(MccInput::Kw), kwText);
    MotorRow data;
    if (!findMotor || !kw.number || !findMotor(*kw.number, method, data))
        return MccLoadRefusal::MotorNotFound;
    const double eta = QuantityOr(data[MotorField::Efficiency], QuantitySign::Positive);
    const double cosPhi = QuantityOr(data[MotorField::PowerFactor], QuantitySign::Positive);
    if (!(eta > 0) || !(cosPhi > 0))
        return MccLoadRefusal::MotorDataIncomplete;
    return MccLoadRefusal::None;
}

// MccMotorRefusal of a row whose inputs `in` are read already.
MccLoadRefusal MotorRefusalOf(const MccLoadRow& row, const MccRowInputs& in, const MotorDataLookup& findMotor)
{
    using namespace MccCol;
    if (!Is(row[Kind], "M") || in.linked || in.loadRefused)
        return MccLoadRefusal::None;
    // A motor given in kVA only is no motor of the library either, as the input check says.
    return CheckMotor(row[Kw], MccStartMethodOf(row[StartMethod]), findMotor);
}

}  // namespace

MccLoadRefusal MccMotorRefusal(const MccLoadRow& row, const MotorDataLookup& findMotor)
{
    if (!Is(row[MccCol::Kind], "M"))
        return MccLoadRefusal::None;
    return MotorRefusalOf(row, ReadMccRowInputs(row), findMotor);
}

MccRefusedInputs RefusedMccInputs(const MccLoadRow& row, const MotorDataLookup& findMotor)
{
    using namespace MccCol;
    MccRefusedInputs r;
    const MccRowInputs in = ReadMccRowInputs(row);
    r.load = in.loadRefused;
    r.spare = in.refused(MccInput::Spare);
    r.kind = in.refused(MccInput::Kind);
    if (in.mayBeLinked)
        return r;
    r.demandFactor = in.refused(MccInput::DemandFactor);
    r.motor = MotorRefusalOf(row, in, findMotor) != MccLoadRefusal::None;
    r.phases = in.refused(MccInput::Phases);
    r.startMethod = in.refused(MccInput::StartMethod);
    return r;
}

MccLoadRow MccRowShown(const MccLoadRow& row, const MotorDataLookup& findMotor)
{
    return MccRowShown(row, RefusedMccInputs(row, findMotor));
}

MccLoadRow MccRowShown(const MccLoadRow& row, const MccRefusedInputs& refused)
{
    using namespace MccCol;
    MccLoadRow shown = row;
    if (!refused.any())
        return shown;
    const bool linked = IsMccLinkedRow(row);
    // Figures of the load itself, and those of its demand.
    static constexpr int kLoadFigures[] = {InputKva,  Efficiency, PowerFactor, DesignCurrent, Beta,
                                           C,         Lambda,     K,           Ims,           Ii,
                                           Tm,        StartPowerFactor,        Ct,            Capacitor,
                                           UnitSize,  MotorKw,    MotorTime,   MotorStartKva};
    static constexpr int kDemandFigures[] = {DemandKva, L1, L2, L3, MotorDemand};
    // A motor the library does not hold has no data to compute its load from; a load of an
    // unknown kind, phase count or starting method has no current, no lines and no motor data
    // either.
    if (refused.load || refused.motor || refused.kind || refused.phases || refused.startMethod) {
        for (int c : kLoadFigures)
            if (!linked || c == InputKva)
                shown[std::size_t(c)] = QStringLiteral("-");
    }
    for (int c : kDemandFigures)
        if (!linked || c != MotorDemand)
            shown[std::size_t(c)] = QStringLiteral("-");
    if (linked)
        return shown;
    // The wiring rests on the kind (a fed panel's "L3P" is 4W), the starting method (an
    // inverter's is 4W) and the phase count; the voltage on the phase count alone; the motor
    // summary's method on the kind and the method. A motor the library does not hold keeps them.
    const QString dash = QStringLiteral("-");
    if (refused.kind || refused.phases || refused.startMethod)
        shown[Wires] = dash;
    if (refused.phases)
        shown[Voltage] = dash;
    if (refused.kind || refused.startMethod)
        shown[MotorMethod] = dash;
    return shown;
}

// ---- input check ---------------------------------------------------------------------------

MccLoadRefusal ValidateMccLoadInput(const MccLoadInput& in, const MotorDataLookup& findMotor)
{
    if ((Is(in.panelSupply, "1P2W") || Is(in.panelSupply, "1P3W")) && Is(in.phases, "3P"))
        return MccLoadRefusal::SinglePhasePanel;
    const bool motor = Is(in.kind, "M");
    if (MccStartMethodRefused(in.kind, in.startMethod))
        return MccLoadRefusal::StartMethodNotMotor;
    // Every field by its column's rule (a capacity of blanks is one not given). A fed panel's
    // row (or one that may be, MccInputColumnFor) carries that panel's demand as stored, 0
    // while it carries nothing yet; its spare
    // flag and phase count are asked for as any load's, so "수정" says whether it counts.
    const auto check = [](MccInput id, const QString& text) {
        return ReadColumn(MccInputColumnOf(id), text);
    };
    const InputValue kw = check(MccInput::Kw, in.kw);
    const InputValue kva = ReadColumn(MccInputColumnFor(in.kind, in.number, MccInput::Kva), in.kva);
    if (const CapacityReading load = ReadCapacityPair(kw, kva); load.kwRefused && load.kvaRefused)
        return MccLoadRefusal::BothCapacities;
    if (!kw.given && !kva.given)
        return MccLoadRefusal::NoCapacity;
    if (kw.refused)
        return MccLoadRefusal::KwNotPositive;
    if (kva.refused)
        return MccLoadRefusal::KvaNotPositive;
    if (motor) {
        const MccLoadRefusal refusal = CheckMotor(in.kw, in.startMethod, findMotor);
        if (refusal != MccLoadRefusal::None)
            return refusal;
    }
    if (check(MccInput::DemandFactor, in.demandFactor).refused)
        return MccLoadRefusal::DemandFactorInvalid;
    // A row without an equipment number would end the load list: it and every row after it
    // would vanish from the list, and the next add would overwrite them.
    if (in.number.isEmpty())
        return MccLoadRefusal::NoEquipmentNumber;
    // The combos may be typed into: a kind, flag or phase count none of its choices would be
    // computed as some other one (a "3p" as three-phase, an "n" as spare).
    if (check(MccInput::Kind, in.kind).refused)
        return MccLoadRefusal::KindInvalid;
    if (check(MccInput::Spare, in.spare).refused)
        return MccLoadRefusal::SpareInvalid;
    if (check(MccInput::Phases, in.phases).refused)
        return MccLoadRefusal::PhasesInvalid;
    return MccLoadRefusal::None;
}

namespace {

// The form's refusal of a field by its column's caption and rule.
QString RefusalOf(MccInput id)
{
    return ColumnRuleMessage(MccInputColumnOf(id));
}

}  // namespace

QString MccLoadRefusalText(MccLoadRefusal refusal)
{
    switch (refusal) {
    case MccLoadRefusal::None:
        return QString();
    case MccLoadRefusal::SinglePhasePanel:
        return QStringLiteral("전원방식이 단상인 분전반입니다.\n분전반 전원방식을 확인하시기 바랍니다.");
    case MccLoadRefusal::StartMethodNotMotor:
        return QString::fromUtf16(
            u"부하종류가 'M' 이 아닐 경우, 기동 방식을 '\u2013'로 선택하기 바랍니다.");
    case MccLoadRefusal::BothCapacities: {
        InputValue given;
        given.given = true;
        return CapacityPairRefusal(given, given);
    }
    case MccLoadRefusal::NoCapacity:
        return CapacityPairRefusal(InputValue{}, InputValue{});
    case MccLoadRefusal::MotorNotFound:
        return QStringLiteral("전동기 라이브러리에서 해당 값을 찾을 수 없습니다.\n필요시 설계조건에서 "
                              "전동기 사용자 입력을 추가하셔야 합니다.");
    case MccLoadRefusal::MotorDataIncomplete:
        return QStringLiteral("전동기 라이브러리의 효율 또는 역률 값이 없거나 0입니다.\n설계조건의 "
                              "전동기 값을 확인하시기 바랍니다.");
    case MccLoadRefusal::NoEquipmentNumber:
        return QStringLiteral("장비번호를 입력해 주세요!!!");
    case MccLoadRefusal::KwNotPositive:
        return RefusalOf(MccInput::Kw);
    case MccLoadRefusal::KvaNotPositive:
        return RefusalOf(MccInput::Kva);
    case MccLoadRefusal::DemandFactorInvalid:
        return RefusalOf(MccInput::DemandFactor);
    case MccLoadRefusal::KindInvalid:
        return RefusalOf(MccInput::Kind);
    case MccLoadRefusal::SpareInvalid:
        return RefusalOf(MccInput::Spare);
    case MccLoadRefusal::PhasesInvalid:
        return RefusalOf(MccInput::Phases);
    }
    return QString();
}

void ShowMccLoadRefusal(CSevrinApp& app, MccLoadRefusal refusal)
{
    switch (refusal) {
    case MccLoadRefusal::None:
        return;
    case MccLoadRefusal::SinglePhasePanel:
        app.ShowCalcWarning(0);
        return;
    case MccLoadRefusal::StartMethodNotMotor:
        app.ShowCalcWarning(6);
        return;
    default:
        Prompt::Message(MccLoadRefusalText(refusal));
    }
}

MccLoadInput MccLoadInputOf(const MccLoadRow& row, const QString& panelSupply)
{
    MccLoadInput in;
    in.panelSupply = panelSupply;
    in.kind = row[MccCol::Kind];
    in.kw = row[MccCol::Kw];
    in.kva = row[MccCol::Kva];
    in.phases = row[MccCol::Phases];
    in.startMethod = MccStartMethodOf(row[MccCol::StartMethod]);
    in.number = row[MccCol::Number];
    in.demandFactor = row[MccCol::DemandFactor];
    in.spare = row[MccCol::Spare];
    return in;
}

// ---- linked loads --------------------------------------------------------------------------

MccLoadRow MakeMccLinkedLoadRow(const QString& name, const QString& kva, double demandKva)
{
    MccLoadRow row;
    row[MccCol::Name] = name;
    row[MccCol::Number] = QStringLiteral("-");
    row[MccCol::Kind] = QStringLiteral("L3P");
    row[MccCol::Kva] = kva;
    row[MccCol::InputKva] = kva;
    row[MccCol::DemandFactor] = QStringLiteral("1.00");
    row[MccCol::DemandKva] = Figure(demandKva, 2);
    const QString third = Figure(IsNoValue(demandKva) ? NO_VALUE : demandKva / 3.0, 2);
    row[MccCol::L1] = row[MccCol::L2] = row[MccCol::L3] = third;
    return row;
}

bool MccBothCapacitiesGiven(const MccLoadRow& row)
{
    return !IsMccLinkedRow(row) && ReadMccCell(row, MccInput::Kw).given && ReadMccCell(row, MccInput::Kva).given;
}
