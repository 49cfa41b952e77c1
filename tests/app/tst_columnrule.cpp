// The one column rule every row reader and form check reads through: its policy for an empty
// cell, blanks, a unit and "-", the ends of its range, whole numbers, choices, and the
// capacity pair. The outcomes are written by hand from the rule each case states.
#include "app/core/columnrule.h"

#include <QTest>

namespace {

using Rule = ColumnRule;
using S = QuantitySign;

// The outcome of a read: "-" refused, "." not given (no value, nothing said), "=x" the empty
// cell's own value x, else the number read (or the text kept).
QString Outcome(const Rule& rule, const QString& text)
{
    const InputValue v = ReadColumn(rule, text);
    if (v.refused)
        return QStringLiteral("-");
    if (!v.given)
        return v.number ? QStringLiteral("=") + QString::number(*v.number) : QStringLiteral(".");
    if (v.number)
        return QString::number(*v.number);
    return v.text.isNull() ? QStringLiteral("blank") : v.text;
}

const QStringList kKinds = {"M", "L1"};

}  // namespace

class TestColumnRule : public QObject
{
    Q_OBJECT

private slots:
    void readsByItsRule_data();
    void readsByItsRule();
    void refusalNamesTheFieldAndItsRule_data();
    void refusalNamesTheFieldAndItsRule();
    void capacityPair_data();
    void capacityPair();
};

void TestColumnRule::readsByItsRule_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("outcome");
    // 0: above 0, needed. 1: at least 0, empty not given. 2: as 1, "-" as empty.
    // 3: a "-" brought in as a result. 4: (0, 1]. 5: any number, empty reads 0.
    // 6: whole 1..4 with unit "C". 7: a choice (the blanks around it, any Unicode space, no part
    // of it). 8: any text, empty not given.
    // 9: above 0 with units "mm" / "m". 10: above 0, a 0 the blank form's.
    // 11: a choice, empty not given.
    const struct
    {
        int rule;
        const char* text;
        const char* outcome;
    } cases[] = {
        {0, "12.5", "12.5"}, {0, " 12.5 ", "12.5"}, {0, "\u00a012.5", "12.5"}, {0, "0", "-"}, {0, "-0", "-"}, {0, "", "-"},
        {0, "  ", "-"}, {0, "-", "-"}, {0, " - ", "-"}, {0, "nan", "-"}, {0, "1e308", "-"}, {0, "12,5", "-"},
        {1, "0", "0"}, {1, "-0", "0"}, {1, "", "."}, {1, " ", "."}, {1, "-", "-"}, {1, "-1", "-"},
        {2, "-", "."}, {2, " - ", "."}, {2, "", "."}, {2, "--", "-"}, {2, "3", "3"},
        {3, "-", "."}, {3, "", "-"}, {3, "1200", "1200"},
        {4, "1", "1"}, {4, "0.85", "0.85"}, {4, "1.0001", "-"}, {4, "0", "-"},
        {5, "", "=0"}, {5, " ", "=0"}, {5, "-40", "-40"}, {5, "-", "-"},
        {6, "4C", "4"}, {6, "3", "3"}, {6, "5C", "-"}, {6, "2.5C", "-"}, {6, "0C", "-"}, {6, "C", "-"},
        {7, "M", "M"}, {7, "m", "-"}, {7, " M", "M"}, {7, "M\u3000", "M"}, {7, "M M", "-"}, {7, "", "-"}, {7, "-", "-"},
        {8, "Elev", "Elev"}, {8, "-", "-"}, {8, "", "."},
        {9, "21.50m", "21.5"}, {9, "21.50mm", "21.5"}, {9, "21.50 mm", "21.5"}, {9, "mm", "-"}, {9, "1m5", "-"},
        {10, "0", "blank"}, {10, "-0", "blank"}, {10, "2", "2"}, {10, "-2", "-"}, {10, "", "-"},
        {11, "M", "M"}, {11, " M ", "M"}, {11, "L1\t", "L1"}, {11, "m", "-"}, {11, "M M", "-"},
        {11, "-", "-"}, {11, "", "."}, {11, "  ", "."},
        // Characters that print nothing around a text are blanks; inside it they stay.
        {0, "12.5\u200b", "12.5"}, {0, "1\u200b2.5", "-"},
        {1, "\u200b", "."}, {1, "\u2060 \u200c", "."}, {2, "\u200d-\u200b", "."},
        {7, "\u200bM", "M"}, {7, "M\u2060", "M"}, {7, "M\u200b\u3000", "M"}, {7, "L\u200b1", "-"},
        {11, "\u200c", "."},
    };
    for (const auto& c : cases)
        QTest::addRow("%d \"%s\"", c.rule, c.text) << c.rule << QString::fromUtf8(c.text) << QString::fromUtf8(c.outcome);
    // A leading byte order mark, copied as UTF-16: a narrow literal through fromUtf8, or UTF-16
    // through fromUtf16, loses it before the reader sees it.
    const struct
    {
        int rule;
        const char* name;
        const char16_t* text;
        const char* outcome;
    } leadingMark[] = {
        {0, "U+FEFF 12.5", u"\uFEFF12.5", "12.5"},
        {1, "U+FEFF", u"\uFEFF", "."},
        {7, "U+FEFF U+FEFF M", u"\uFEFF\uFEFFM", "M"},
        {11, "U+FEFF L1 U+200D", u"\uFEFFL1\u200D", "L1"},
    };
    for (const auto& c : leadingMark)
        QTest::addRow("%d %s", c.rule, c.name) << c.rule << QStringView(c.text).toString() << QString::fromUtf8(c.outcome);
}

void TestColumnRule::readsByItsRule()
{
    QFETCH(int, rule);
    QFETCH(QString, text);
    QFETCH(QString, outcome);
    const Rule rules[] = {
        Rule::Number(0, u"a"),
        Rule::Number(0, u"b", S::NonNegative).emptyNotGiven(),
        Rule::Number(0, u"c", S::NonNegative).emptyNotGiven().dashEmpty(),
        Rule::Number(0, u"d", S::NonNegative).dashResult(),
        Rule::Number(0, u"e").atMost(1.0),
        Rule::Number(0, u"f", S::Any).emptyReads(0.0),
        Rule::Whole(0, u"g", 4).withUnit(u"C"),
        Rule::Choice(0, u"h", kKinds),
        Rule::Text(0, u"i").emptyNotGiven(),
        Rule::Number(0, u"j").withUnit(u"mm", u"m"),
        Rule::Number(0, u"k").zeroIsBlank(),
        Rule::Choice(0, u"l", kKinds).emptyNotGiven(),
    };
    QCOMPARE(Outcome(rules[rule], text), outcome);
}

void TestColumnRule::refusalNamesTheFieldAndItsRule_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString tail = QStringLiteral(" 값을 확인하시기 바랍니다.");
    QTest::newRow("taken") << 0 << "3" << QString();
    QTest::newRow("not given") << 1 << "" << QString();
    QTest::newRow("above 0") << 0 << "0" << QStringLiteral("용량[kW] 값은 0보다 큰 숫자여야 합니다.") + tail;
    QTest::newRow("at least 0") << 1 << "-1" << QStringLiteral("수용률 값은 0 이상의 숫자여야 합니다.") + tail;
    // A figure past the upper end is told that end; any other text the rule of its sign.
    QTest::newRow("past 1") << 2 << "1.5" << QStringLiteral("역률 값은 0보다 크고 1 이하인 숫자여야 합니다.") + tail;
    QTest::newRow("ratio abc") << 2 << "abc" << QStringLiteral("역률 값은 0보다 큰 숫자여야 합니다.") + tail;
    QTest::newRow("choice") << 3 << "m" << QStringLiteral("부하종류 값은 M, L1 중 하나여야 합니다.") + tail;
    QTest::newRow("whole") << 4 << "5" << QStringLiteral("CORE 값은 1, 2, 3, 4 중 하나여야 합니다.") + tail;
    // A count without an upper end: no list of counts, its sign and "정수".
    QTest::newRow("count 1.5") << 6 << "1.5" << QStringLiteral("수량[EA] 값은 0 이상의 정수여야 합니다.") + tail;
    QTest::newRow("count -1") << 6 << "-1" << QStringLiteral("수량[EA] 값은 0 이상의 정수여야 합니다.") + tail;
    QTest::newRow("count 0") << 6 << "0" << QString();
    QTest::newRow("count 12") << 6 << "12" << QString();
    // A count from 1 (the parallel conductors of a cable): 0 is refused.
    QTest::newRow("from 1, 0") << 7 << "0" << QStringLiteral("병렬도체수 값은 1 이상의 정수여야 합니다.") + tail;
    QTest::newRow("from 1, 1.5") << 7 << "1.5" << QStringLiteral("병렬도체수 값은 1 이상의 정수여야 합니다.") + tail;
    QTest::newRow("from 1, 2") << 7 << "2" << QString();
    // More counts than a message lists: the range, not the list.
    QTest::newRow("whole to 60") << 8 << "61" << QStringLiteral("LINE 값은 1 이상 60 이하의 정수여야 합니다.") + tail;
    // The form's label where it differs from the list's caption.
    QTest::newRow("label") << 5 << "" << QStringLiteral("연결부하 [VA] 값은 0 이상의 숫자여야 합니다.") + tail;
}

void TestColumnRule::refusalNamesTheFieldAndItsRule()
{
    QFETCH(int, rule);
    QFETCH(QString, text);
    QFETCH(QString, message);
    const Rule rules[] = {
        Rule::Number(0, u"용량[kW]"),
        Rule::Number(0, u"수용률", S::NonNegative).emptyNotGiven(),
        Rule::Number(0, u"역률").atMost(1.0),
        Rule::Choice(0, u"부하종류", kKinds),
        Rule::Whole(0, u"CORE", 4),
        Rule::Number(0, u"연결부하[VA]", S::NonNegative).labelled(u"연결부하 [VA]"),
        Rule::Count(0, u"수량[EA]", S::NonNegative),
        Rule::Count(0, u"병렬도체수"),
        Rule::Whole(0, u"LINE", 60),
    };
    QCOMPARE(ColumnRefusal(rules[rule], text), message);
}

// One of kW and kVA: both given is refused in both cells, whatever they hold; neither given
// is no load, said at the cell the row names.
void TestColumnRule::capacityPair_data()
{
    QTest::addColumn<QString>("kw");
    QTest::addColumn<QString>("kva");
    QTest::addColumn<QString>("verdict");  // refused cells: "kw", "kva", "both", "" none
    QTest::addColumn<QString>("message");
    const QString one = QStringLiteral("용량 값을 하나만 지정해 주세요!!!");
    const QString none = QStringLiteral("용량 값을 하나를 지정해 주세요!!!");
    QTest::newRow("kW") << "37" << "" << "" << QString();
    QTest::newRow("kVA") << "" << "750" << "" << QString();
    QTest::newRow("both") << "1" << "750" << "both" << one;
    QTest::newRow("both, kVA -") << "37" << "-" << "both" << one;
    QTest::newRow("neither") << "" << " " << "kva" << none;
    QTest::newRow("kW refused") << "abc" << "" << "kw" << QString();
}

void TestColumnRule::capacityPair()
{
    QFETCH(QString, kw);
    QFETCH(QString, kva);
    QFETCH(QString, verdict);
    QFETCH(QString, message);
    const Rule rule = Rule::Number(0, u"용량").emptyNotGiven();
    const InputValue w = ReadColumn(rule, kw), a = ReadColumn(rule, kva);
    const CapacityReading r = ReadCapacityPair(w, a);
    QCOMPARE(r.refused, !verdict.isEmpty());
    QCOMPARE(r.kwRefused, verdict == QLatin1String("kw") || verdict == QLatin1String("both"));
    QCOMPARE(r.kvaRefused, verdict == QLatin1String("kva") || verdict == QLatin1String("both"));
    QCOMPARE(CapacityPairRefusal(w, a), message);
    QCOMPARE(ReadCapacityPair(w, a, CapacityCell::Kw).kwRefused, r.kwRefused || (!w.given && !a.given));
}

QTEST_GUILESS_MAIN(TestColumnRule)
#include "tst_columnrule.moc"
