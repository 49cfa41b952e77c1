#pragma once
// The 40 texts of one load row of a motor-control-centre panel, as its sheet holds them (sheet
// row k + 6 of the panel's sheet), and what each column holds.
#include <QString>

#include <array>

using MccLoadRow = std::array<QString, 40>;

// Columns of a load row (sheet row k + 6 of the panel's sheet).
namespace MccCol {
enum : int {
    Name = 0,          // 장비명
    Number = 1,        // 장비번호; the list ends at the first row without one
    Kind = 2,          // "M", "L1", "L2", "L3", "L3P"
    Kw = 3,
    Kva = 4,
    Spare = 5,         // "Y" / "N"
    InputKva = 6,
    Phases = 7,        // "2P" / "3P"
    Wires = 8,
    Voltage = 9,
    Efficiency = 10,
    PowerFactor = 11,
    DesignCurrent = 12,
    StartMethod = 13,
    Beta = 14,
    C = 15,
    Lambda = 16,
    K = 17,
    Ims = 18,
    Ii = 19,
    Tm = 20,
    StartPowerFactor = 21,
    DemandFactor = 22,
    DemandKva = 23,
    L1 = 24,
    L2 = 25,
    L3 = 26,
    BreakerPoles = 27,
    BreakerFrame = 28,
    BreakerTrip = 29,
    Ct = 30,
    Capacitor = 31,
    UnitSize = 32,
    Remark = 33,
    MotorKw = 34,
    MotorMethod = 35,
    MotorTime = 36,
    MotorStartKva = 37,
    MotorDemand = 38,
    Note = 39,
};
}
