#pragma once
// Lab 5: riveted lap joints in shear. Base fatigue curves of plates with a filled,
// unloaded hole for two rivet types; for two joints (two numbers of rivet rows) at two
// levels of the gross stress the loads and stresses of the joint and its life with
// each rivet type; and the life of a three-row joint by an experimental expression.
#include "labs/Lab.h"

#include <array>
#include <cstdint>
#include <string>

namespace fatigue {

// Input dialog TILab5 (with the calculation, report and the content of the chart
// window TForm51).
class Lab5 : public Lab {
public:
    Lab5();
    void writeBody(ResultFile& file) override;
    ChartWindow chartWindow() const override;

    // Inputs of the dialog.
    Real Sigma_brr01, Sigma_brr02, d, B;
    std::uint8_t Rows1 = 0, Rows2 = 0;

    // Kept for the chart window by the last run, index from 0.
    std::array<Real, 5> LgCurveN{}, Sigma_base1{}, Sigma_base2{};
    std::array<Real, 8> JointN{}, JointLgN{};
    std::array<Real, 2> ExpN{}, ExpLgN{};

    // One column of the joint table, k = 1..8: the joint's number of rows, the rivet
    // type (0: ОСТ1 34052-85, 1: ОСТ1 34040-79) and the stress level.
    struct Column {
        int n;
        int rivet;
        Real G;
    };
    Column column(int k) const;

    // The joint quantities of a column, as the report rows compute and write them:
    // extended values, not stored, so a printed digit can depend on it (the
    // bearing stress of a one-row joint at 134 MPa is 753.7499999997, written 753.7).
    Ext Sigma_brr0(const Column& c) const; // the column's stress level
    Ext LgSigma_brr0(const Column& c) const;
    Ext F_br(const Column& c) const;
    Ext P(const Column& c) const;
    Real Kn1(const Column& c) const;
    Ext P_sr(const Column& c) const;
    Ext P_ke1(const Column& c) const;
    Ext F_sm(const Column& c) const;
    Ext Sigma_sm(const Column& c) const;
    Ext P_l(const Column& c) const;
    Ext Sigma_l(const Column& c) const;
    Ext Sigma_i(const Column& c) const;
    // The life of the column's joint with its rivet type, in cycles.
    Real life(const Column& c) const;

    // One row of the joint table: a value per column, index k - 1.
    using Columns = std::array<Ext, 8>;

    // The texts the four row-dependent explanation lines show before the chart
    // window is first activated.
    static const std::array<std::string, 4> DesignedRowNotes;

private:
    // The values of one quantity for the eight columns, computed before its row is
    // begun; a fault among them is raised here.
    template <class Quantity>
    Columns eachColumn(Quantity quantity) const;
};

} // namespace fatigue
