#pragma once
// A factor of a product (a derating factor of an installation): it applies with a figure, it
// applies and is unknown, or it does not apply at all. Only a factor that does not apply is
// left out of the product (the ground's factor of a cable in air); one that applies and is
// unknown (a condition nobody can read, a table without its factor) makes the product
// unknown, never the product of the others.
#include "app/core/calcutil.h"

#include <initializer_list>
#include <optional>

class ProductFactor
{
public:
    // Not part of the product.
    static ProductFactor NotApplying() { return ProductFactor(false, std::nullopt); }
    // Part of the product; a NO_VALUE or unprintable figure is unknown.
    static ProductFactor Applying(double v)
    {
        return ProductFactor(true, IsNoValue(v) || !IsPrintable(v) ? std::nullopt : std::optional(v));
    }

    bool applies() const { return m_applies; }
    bool unknown() const { return m_applies && !m_value; }
    // As a row shows it: NO_VALUE ("-") when it does not apply or is unknown.
    double shown() const { return m_value.value_or(NO_VALUE); }

private:
    ProductFactor(bool applies, std::optional<double> value) : m_applies(applies), m_value(value) {}
    bool m_applies;
    std::optional<double> m_value;
};

// The product of the factors that apply (1 when none does); none when one that applies is
// unknown.
inline std::optional<double> ProductOf(std::initializer_list<ProductFactor> factors)
{
    double product = 1.0;
    for (const ProductFactor& f : factors) {
        if (!f.applies())
            continue;
        if (f.unknown())
            return std::nullopt;
        product *= f.shown();
    }
    return product;
}
