#pragma once
// Motor-control-centre load rows around a gap, for the tests of the imports that walk a
// panel's list: each case stores a few rows, the list takes those above its first row without
// an equipment number, and what lies below that end is left out and said.
#include "app/core/sevrin.h"
#include "loads/core/mccload.h"

#include <QStringList>
#include <QTest>

namespace mccloadgaps {

// Columns "rows" (each "name|number" for list rows 0, 1, ...; "" a row left empty), "listed"
// (the equipment numbers the list takes) and "leftOut" (the list row said to be left out, -1
// when nothing is).
inline void AddCases()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<int>("leftOut");
    QTest::newRow("numbered row below an empty row")
        << QStringList{"전동기1|M-1", "전동기2|M-2", "", "히터|M-4"} << QStringList{"M-1", "M-2"} << 3;
    // A row whose number was cleared by hand ends the list although it keeps its name.
    QTest::newRow("row with a name and no number")
        << QStringList{"전동기1|M-1", "전동기2|M-2", "예비|", "히터|M-4"} << QStringList{"M-1", "M-2"}
        << 2;
    // The number keeps a row in its list, not the name.
    QTest::newRow("row without a name") << QStringList{"|M-1", "전동기2|M-2"}
                                        << QStringList{"M-1", "M-2"} << -1;
    QTest::newRow("nothing below") << QStringList{"전동기1|M-1", "전동기2|M-2"}
                                   << QStringList{"M-1", "M-2"} << -1;
}

// Stores the case's rows in panel `panel` as motors of 11 kW, 0.38 kV, direct on line.
inline bool WriteRows(CSevrinApp& app, int panel, const QStringList& rows)
{
    auto& row = app.MotorControlCenterBlock.MccLoadRow;
    for (int k = 0; k < rows.size(); ++k) {
        if (rows[k].isEmpty())
            continue;
        row = {};
        row[MccCol::Name] = rows[k].section(QLatin1Char('|'), 0, 0);
        row[MccCol::Number] = rows[k].section(QLatin1Char('|'), 1, 1);
        row[MccCol::Kind] = QStringLiteral("M");
        row[MccCol::Kw] = QStringLiteral("11");
        row[MccCol::Voltage] = QStringLiteral("0.38");
        row[MccCol::StartMethod] = QStringLiteral("DOL");
        if (!app.WriteMccLoadRow(panel, k, false))
            return false;
    }
    return true;
}

}  // namespace mccloadgaps
