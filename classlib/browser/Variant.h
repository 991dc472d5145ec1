// Arguments of automation methods: wide strings, and variants that may be
// absent. An absent optional argument is passed as the error variant that
// carries DISP_E_PARAMNOTFOUND, which is what EmptyParam is.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

using WideString = std::u16string;

constexpr int32_t DISP_E_PARAMNOTFOUND = static_cast<int32_t>(0x80020004u);

// The error kind of a variant, with its code.
struct TVariantError {
    int32_t Code = DISP_E_PARAMNOTFOUND;
    friend bool operator==(const TVariantError&, const TVariantError&) = default;
};

class TVariant {
public:
    // The error variant carrying DISP_E_PARAMNOTFOUND: an absent argument.
    TVariant() = default;
    TVariant(TVariantError error) : FValue(error) {}
    TVariant(int32_t value) : FValue(value) {}
    TVariant(WideString value) : FValue(std::move(value)) {}

    bool IsError() const { return std::holds_alternative<TVariantError>(FValue); }
    // True for the argument a caller left out.
    bool IsParamNotFound() const { return IsError() && std::get<TVariantError>(FValue).Code == DISP_E_PARAMNOTFOUND; }
    const std::variant<TVariantError, int32_t, WideString>& Value() const { return FValue; }

private:
    std::variant<TVariantError, int32_t, WideString> FValue;
};

// The value to pass for an optional argument that is left out.
inline const TVariant EmptyParam{};
