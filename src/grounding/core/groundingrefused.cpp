#include "grounding/core/groundingrefused.h"

#include "app/core/quantity.h"
#include "app/core/refusedinput.h"

namespace {

// The key of design input i (0-based): 1 to 9, then A = 10 up to S = 28.
QString InputKey(int i)
{
    const int n = i + 1;
    const QChar index = n <= 9 ? QChar(u'0' + n) : QChar(u'A' + (n - 10));
    return QStringLiteral("IDC_PRO_9_9_EDIT") + index;
}

// Refused: a text that is no number, or a negative one where the sign allows none. A zero is
// the blank project's entry and is taken as given; an empty text is refused unless blank
// has a meaning.
bool Refused(const QString& text, QuantitySign sign, bool blankAllowed)
{
    if (text.trimmed().isEmpty())
        return !blankAllowed;
    double v = 0.0;
    if (!ReadQuantity(text, QuantitySign::Any, &v))
        return true;
    return sign != QuantitySign::Any && v < 0.0;
}

struct InputRule
{
    int index;
    const char* caption;
    QuantitySign sign;
    bool blankAllowed;
};

}  // namespace

std::vector<GroundingRefusedInput> RefusedGroundingInputs(const GroundingDesignBlockT& b)
{
    using S = QuantitySign;
    const auto& t = b.GroundingConditionInput;
    std::vector<GroundingRefusedInput> out;
    auto check = [&](int i, const QString& caption, S sign, bool blankAllowed) {
        if (Refused(t[std::size_t(i)], sign, blankAllowed))
            out.push_back({InputKey(i), caption, t[std::size_t(i)]});
    };
    // The rod diameter (index 6) is a designation matched against the rod table, no number.
    static const InputRule rules[] = {
        {0, "I : 고장전류 실효값", S::Positive, false},
        {1, "tC : 통전 시간", S::Positive, false},
        {2, "α : 지락전류 분류계수", S::Positive, false},
        {3, "Tm : 최대 허용 온도", S::Any, false},
        {4, "Ta : 주위온도", S::Any, false},
        {5, "h : 접지시스템 매설 깊이", S::Positive, false},
    };
    for (const InputRule& r : rules)
        check(r.index, QString::fromUtf8(r.caption), r.sign, r.blankAllowed);
    // The rod length counts only for rods counted (an empty count is no rod).
    double rods = 0.0;
    const QString& count = t[8];
    const bool rodsCounted = !count.trimmed().isEmpty() &&
                             !(ReadQuantity(count, S::Any, &rods) && rods <= 0.0);
    if (rodsCounted)
        check(7, QStringLiteral("접지봉 길이"), S::Positive, true);
    static const InputRule rest[] = {
        {8, "N : 총 접지봉의 개수", S::NonNegative, true},
        {9, "ρs : 표면층 고유저항률", S::Positive, false},
        {10, "hs : 표면층 두께", S::NonNegative, false},
        {11, "Sf : 고장전류 분류 계수", S::Positive, false},
        {12, "접지망 총길이[Lc]", S::Positive, false},
        {13, "접지망 둘레길이[Lp]", S::Positive, false},
        {14, "접지망 가로 최대길이[Lx]", S::Positive, false},
        {15, "접지망 세로 최대길이[Ly]", S::Positive, false},
        {16, "병렬도체 사이간격", S::Positive, false},
    };
    for (const InputRule& r : rest)
        check(r.index, QString::fromUtf8(r.caption), r.sign, r.blankAllowed);
    for (int i = 0; i < 5; ++i)
        check(17 + i, QStringLiteral("h%1 : 대지 %1층 두께").arg(i + 1), S::NonNegative, true);
    for (int i = 0; i < 5; ++i) {
        double h = 0.0;
        if (ReadQuantity(t[std::size_t(17 + i)], S::Positive, &h))
            check(22 + i, QStringLiteral("ρ%1 : 대지 %1층 대지저항률").arg(i + 1), S::Positive, false);
    }
    check(27, QStringLiteral("α : 여유율"), S::Positive, false);
    return out;
}

QStringList RefusedGroundingMessages(const QString& projectPath, const GroundingDesignBlockT& b)
{
    QStringList said;
    for (const GroundingRefusedInput& r : RefusedGroundingInputs(b))
        said << RefusedConditionMessage(projectPath, QStringLiteral("Grounding_Design"), r.key,
                                        r.caption, r.text);
    return said;
}
