#include "fault/core/faultinputs.h"

#include "app/core/calcutil.h"
#include "app/core/sevrin.h"

#include <vector>

namespace fault {

namespace {

using Id = FaultInputId;
using S = QuantitySign;
constexpr const char* kFault = "Fault_Current";

FaultInput Input(Id id, const char* key, const ColumnRule& rule, bool computed = true)
{
    FaultInput f;
    static_cast<ColumnRule&>(f) = rule;
    f.section = kFault;
    f.key = key;
    f.id = id;
    f.computed = computed;
    return f;
}

// A utility percent impedance: at least 0; left empty it is an ideal source (0).
FaultInput Percent(Id id, const char* key, const char16_t* caption)
{
    return Input(id, key, ColumnRule::Number(0, caption, S::NonNegative).emptyReads(0.0));
}

// A coefficient or voltage factor: above 0.
FaultInput Factor(Id id, const char* key, const char16_t* caption, bool computed = true)
{
    return Input(id, key, ColumnRule::Number(0, caption), computed);
}

// A conductor temperature: any number, but a number.
FaultInput Temperature(Id id, const char* key, const char16_t* caption)
{
    return Input(id, key, ColumnRule::Number(0, caption, S::Any));
}

const std::vector<FaultInput>& Table()
{
    static const std::vector<FaultInput> table{
        Percent(Id::UtilityR1, "IDC_PRO_8_1_EDIT3", u"계통 정상분 %R"),
        Percent(Id::UtilityX1, "IDC_PRO_8_1_EDIT4", u"계통 정상분 %jX"),
        Percent(Id::UtilityR0, "IDC_PRO_8_1_EDIT5", u"계통 영상분 %R"),
        Percent(Id::UtilityX0, "IDC_PRO_8_1_EDIT6", u"계통 영상분 %jX"),
        Factor(Id::Alpha20, "IDC_PRO_8_2_EDIT1", u"도체저항온도계수 (α)"),
        Temperature(Id::T90, "IDC_PRO_8_2_EDIT2", u"도체온도 (T90 [℃])"),
        Temperature(Id::T20, "IDC_PRO_8_2_EDIT3", u"도체온도 (T20 [℃])"),
        Factor(Id::Alpha250, "IDC_PRO_8_2_EDIT4", u"도체저항온도계수 (α)"),
        Temperature(Id::T250, "IDC_PRO_8_2_EDIT5", u"도체온도 (T90 [℃])"),
        Temperature(Id::T20At250, "IDC_PRO_8_2_EDIT6", u"도체온도 (T20 [℃])"),
        Factor(Id::CmaxLv, "IDC_PRO_8_2_EDIT7", u"Cmax(최대전압계수)"),
        Factor(Id::CminLv, "IDC_PRO_8_2_EDIT8", u"Cmin(최소전압계수)"),
        Factor(Id::CmaxHv, "IDC_PRO_8_2_EDIT9", u"Cmax(최대전압계수)"),
        Factor(Id::CminHv, "IDC_PRO_8_2_EDIT10", u"Cmin(최소전압계수)"),
        Factor(Id::CmaxThird, "IDC_PRO_8_2_EDIT11", u"Cmax(최대전압계수)", false),
        Factor(Id::CminThird, "IDC_PRO_8_2_EDIT12", u"Cmin(최소전압계수)", false),
    };
    return table;
}

}  // namespace

std::span<const FaultInput> FaultInputTable()
{
    return Table();
}

const FaultInput& FaultInputOf(FaultInputId id)
{
    return Table()[std::size_t(id)];
}

const QString& FaultInputText(const CSevrinApp& app, FaultInputId id)
{
    const auto& b = app.FaultCurrentBlock;
    const int i = int(id);
    if (i <= int(Id::UtilityX0))
        return b.UtilityInput[std::size_t(2 + i)];
    return b.FaultConditionText[std::size_t(i - int(Id::Alpha20))];
}

std::optional<double> FaultInputValue(const CSevrinApp& app, FaultInputId id)
{
    return ReadConditionText(FaultInputOf(id), FaultInputText(app, id));
}

double FaultInputOr(const CSevrinApp& app, FaultInputId id)
{
    return FaultInputValue(app, id).value_or(NO_VALUE);
}

QString FaultInputTextRefusal(FaultInputId id, const QString& text)
{
    return InputTextRefusal(FaultInputOf(id), text);
}

}  // namespace fault
