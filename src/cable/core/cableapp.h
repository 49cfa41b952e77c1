#pragma once
// The cable engine over the program's own data: the reference library of theApp as its
// lookups, and the design conditions held in theApp's blocks.
#include "cable/core/cablesizing.h"

#include <QStringList>

#include <optional>

#include <vector>

class CSevrinApp;

// Lookups through the library of an application object (normally theApp). One adapter serves
// one batch of rows: it remembers what it looked up, so the library must not change while it
// is in use.
class AppCableLookup : public CableLookup
{
public:
    explicit AppCableLookup(CSevrinApp& app);
    ~AppCableLookup() override;

    double VLookup(double value, const QString& table, int column) override;
    double HLookup(double value, const QString& table) override;
    QString GetBreakerDelta(const QString& maker, int rating, int time,
                            const QString& fallback) override;
    bool FindMotorData(double kW, const QString& startingMethod,
                       std::array<QString, 19>& fields) override;

private:
    struct Cache;
    CSevrinApp& m_app;
    Cache* m_cache;
};

// The design conditions as the engine reads them, from the panel-board and motor-control-
// centre blocks of the application, each by its rule in the condition table (a selection
// outside its list or a typed text that is no number in its range is unknown, NO_VALUE).
CableConditions CableConditionsFromApp(const CSevrinApp& app);

// A design condition of the project file the cable engine cannot read: its key, caption and
// what it holds (its section and rule are in the condition table).
struct UnknownCableCondition
{
    QString key;      // "IDC_PRO_2_4_EDIT7"
    QString caption;  // "SSC 여유계수"
    QString text;
};
// Every such condition, in the order of the design pages; empty when all are known.
std::vector<UnknownCableCondition> UnknownCableConditions(const CSevrinApp& app);
// Every unknown condition of the application's project, one text each, said as a refused
// stored input is (the project file, its section and key).
QStringList UnknownCableConditionMessages(const CSevrinApp& app);

// The breaker maker the project's design conditions choose (key IDC_PRO_2_6_COMBO1), as a
// position in the breaker workbook's maker list of `count` names; none when the stored choice
// lies outside it: unknown, never the first maker.
std::optional<int> ProjectBreakerMaker(const CSevrinApp& app, int count);
// The warning for such a choice, naming the project file, section and key and the text the file
// holds; empty when it reads (or there is no maker list to read it against).
QString ProjectBreakerMakerMessage(const CSevrinApp& app, int count);

// Recomputes a stored row as the fault-current search does: automatic sizes, the starting
// method and fed-panel values from the row.
void RecalcStoredCableRow(CableRow& row, const CableConditions& cond, CableLookup& lookup);

// A stored row as the lists show it (CableRowShown), the conditions and lookups taken from
// `app` only for a row that needs computing. For the readers that take single rows (the MCC
// feeder, the board's breaker, the tray's cable picker): a refused row gives them no figure of
// an earlier run.
CableRow StoredCableRowShown(CSevrinApp& app, const CableRow& stored);
