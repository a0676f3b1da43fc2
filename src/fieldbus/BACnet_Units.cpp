/*
 * Names the BACnet engineering units by their numeric code and lets the Eng. Unit column pick one.
 * BACnet_Units holds the names in code order, Desc_Unit and Unit_Label turn a code or a cell's
 * text into a name, and BACnet_Unit_Categories groups the codes for a picker. The picker itself is
 * a function kept in one static slot: Set_Eng_Unit_Picker fills it, and Pick_Eng_Unit, which the
 * objects editor hooks to a double click on an Eng. Unit cell, calls it with the cell's text and
 * writes back what it returns. Until a picker is set, a double click changes nothing.
 */
#include "fieldbus/BACnet_Units.h"

#include <utility>

#include "platform/Grid_Model.h"
#include "common/UConverters.h"
#include "common/UValue_Domain.h"

namespace fieldbus {

namespace {

// The one picker slot that Set_Eng_Unit_Picker and Pick_Eng_Unit share; it is built on first use
// and starts empty.
Eng_Unit_Picker& Picker() {
  static Eng_Unit_Picker picker;
  return picker;
}

// Every code from first to last, both included: Codes_From(207, 236) gives 30 codes, and a first
// greater than last gives none.
std::vector<int> Codes_From(int first, int last) {
  std::vector<int> codes;
  for (int c = first; c <= last; ++c) codes.push_back(c);
  return codes;
}

}  // namespace

// The table is a function-local static, built once and shared by every caller, so Desc_Unit can
// index it directly.
const std::array<const char*, BACnet_Unit_Count>& BACnet_Units() {
  // The index is the unit code. Each line holds four names and its trailing comment gives the code
  // of the first one, so "degrees-Celsius", the third name on the line marked 60, is code 62.
  static const std::array<const char*, BACnet_Unit_Count> names = {
    "square-meters", "square-feet", "milliamperes", "amperes",  // 0
    "ohms", "volts", "kilovolts", "megavolts",  // 4
    "volt-amperes", "kilovolt-amperes", "megavolt-amperes", "volt-amperes-reactive",  // 8
    "kilovolt-amperes-reactive", "megavolt-amperes-reactive", "degrees-phase", "power-factor",  // 12
    "joules", "kilojoules", "watt-hours", "kilowatt-hours",  // 16
    "btus", "therms", "ton-hours", "joules-per-kilogram-dry-air",  // 20
    "btus-per-pound-dry-air", "cycles-per-hour", "cycles-per-minute", "hertz",  // 24
    "grams-of-water-per-kilogram-dry-air", "percent-relative-humidity", "millimeters", "meters",  // 28
    "inches", "feet", "watts-per-square-foot", "watts-per-square-meter",  // 32
    "lumens", "luxes", "foot-candles", "kilograms",  // 36
    "pounds-mass", "tons", "kilograms-per-second", "kilograms-per-minute",  // 40
    "kilograms-per-hour", "pounds-mass-per-minute", "pounds-mass-per-hour", "watts",  // 44
    "kilowatts", "megawatts", "btus-per-hour", "horsepower",  // 48
    "tons-refrigeration", "pascals", "kilopascals", "bars",  // 52
    "pounds-force-per-square-inch", "centimeters-of-water", "inches-of-water", "millimeters-of-mercury",  // 56
    "centimeters-of-mercury", "inches-of-mercury", "degrees-Celsius", "degrees-Kelvin",  // 60
    "degrees-Fahrenheit", "degree-days-Celsius", "degree-days-Fahrenheit", "years",  // 64
    "months", "weeks", "days", "hours",  // 68
    "minutes", "seconds", "meters-per-second", "kilometers-per-hour",  // 72
    "feet-per-second", "feet-per-minute", "miles-per-hour", "cubic-feet",  // 76
    "cubic-meters", "imperial-gallons", "liters", "us-gallons",  // 80
    "cubic-feet-per-minute", "cubic-meters-per-second", "imperial-gallons-per-minute", "liters-per-second",  // 84
    "liters-per-minute", "us-gallons-per-minute", "degrees-angular", "degrees-Celsius-per-hour",  // 88
    "degrees-Celsius-per-minute", "degrees-Fahrenheit-per-hour", "degrees-Fahrenheit-per-minute", "no-units",  // 92
    "parts-per-million", "parts-per-billion", "percent", "percent-per-second",  // 96
    "per-minute", "per-second", "psi-per-degree-Fahrenheit", "radians",  // 100
    "revolutions-per-minute", "currency1", "currency2", "currency3",  // 104
    "currency4", "currency5", "currency6", "currency7",  // 108
    "currency8", "currency9", "currency10", "square-inches",  // 112
    "square-centimeters", "btus-per-pound", "centimeters", "pounds-mass-per-second",  // 116
    "delta-degrees-Fahrenheit", "delta-degrees-Kelvin", "kilohms", "megohms",  // 120
    "millivolts", "kilojoules-per-kilogram", "megajoules", "joules-per-degree-Kelvin",  // 124
    "joules-per-kilogram-degree-Kelvin", "kilohertz", "megahertz", "per-hour",  // 128
    "milliwatts", "hectopascals", "millibars", "cubic-meters-per-hour",  // 132
    "liters-per-hour", "kilowatt-hours-per-square-meter", "kilowatt-hours-per-square-foot", "megajoules-per-square-meter",  // 136
    "megajoules-per-square-foot", "watts-per-square-meter-degree-kelvin", "cubic-feet-per-second", "percent-obscuration-per-foot",  // 140
    "percent-obscuration-per-meter", "milliohms", "megawatt-hours", "kilo-btus",  // 144
    "mega-btus", "kilojoules-per-kilogram-dry-air", "megajoules-per-kilogram-dry-air", "kilojoules-per-degree-Kelvin",  // 148
    "megajoules-per-degree-Kelvin", "newton", "grams-per-second", "grams-per-minute",  // 152
    "tons-per-hour", "kilo-btus-per-hour", "hundredths-seconds", "milliseconds",  // 156
    "newton-meters", "millimeters-per-second", "millimeters-per-minute", "meters-per-minute",  // 160
    "meters-per-hour", "cubic-meters-per-minute", "meters-per-second-per-second", "amperes-per-meter",  // 164
    "amperes-per-square-meter", "ampere-square-meters", "farads", "henrys",  // 168
    "ohm-meters", "siemens", "siemens-per-meter", "teslas",  // 172
    "volts-per-degree-Kelvin", "volts-per-meter", "webers", "candelas",  // 176
    "candelas-per-square-meter", "degrees-Kelvin-per-hour", "degrees-Kelvin-per-minute", "joule-seconds",  // 180
    "radians-per-second", "square-meters-per-Newton", "kilograms-per-cubic-meter", "newton-seconds",  // 184
    "newtons-per-meter", "watts-per-meter-per-degree-Kelvin", "microsiemens", "cubic-feet-per-hour",  // 188
    "us-gallons-per-hour", "kilometers", "micrometers", "grams",  // 192
    "milligrams", "milliliters", "milliliters-per-second", "decibels",  // 196
    "decibels-millivolt", "decibels-volt", "millisiemens", "watt-hours-reactive",  // 200
    "kilowatt-hours-reactive", "megawatt-hours-reactive", "millimeters-of-water", "per-mille",  // 204
    "grams-per-gram", "kilograms-per-kilogram", "grams-per-kilogram", "milligrams-per-gram",  // 208
    "milligrams-per-kilogram", "grams-per-milliliter", "grams-per-liter", "milligrams-per-liter",  // 212
    "micrograms-per-liter", "grams-per-cubic-meter", "milligrams-per-cubic-meter", "micrograms-per-cubic-meter",  // 216
    "nanograms-per-cubic-meter", "grams-per-cubic-centimeter", "becquerels", "kilobecquerels",  // 220
    "megabecquerels", "gray", "milligray", "microgray",  // 224
    "sieverts", "millisieverts", "microsieverts", "microsieverts-per-hour",  // 228
    "decibels-a", "nephelometric-turbidity-unit", "pH", "grams-per-square-meter",  // 232
    "minutes-per-degree-kelvin",  // 236
  };
  return names;
}

std::string Desc_Unit(long long num_unit) {
  // A code outside the table, such as -1 or 300, gives "unknown" instead of reading past the
  // array.
  if (num_unit < 0 || num_unit >= BACnet_Unit_Count) return "unknown";
  return BACnet_Units()[static_cast<size_t>(num_unit)];
}

std::string Unit_Label(const std::string& code_text) {
  const std::optional<int64_t> code = Read_Whole_Number(code_text);
  // Text that yields no whole number passes -1 and so shows "-> unknown"; the text "62" shows "->
  // degrees-Celsius".
  return "-> " + Desc_Unit(code ? *code : -1);
}

const std::vector<BACnet_Unit_Category>& BACnet_Unit_Categories() {
  // The lambda runs once, on the first call; later calls return the same vector, including the
  // codes appended below.
  static const std::vector<BACnet_Unit_Category> categories = [] {
    std::vector<BACnet_Unit_Category> c = {
        {"Acceleration", {166}},
        {"Area", {0, 116, 1, 115}},
        {"Currency", {105, 106, 107, 108, 109, 110, 111, 112, 113, 114}},
        {"Electrical", {2,   3,   167, 168, 169, 199, 200, 201, 170, 171, 4,  172, 145, 122, 123, 190, 202, 173,
                        174, 175, 5,   124, 6,   7,   8,   9,   10,  11,  12, 13,  176, 177, 14,  15,  178}},
        {"Energy", {16, 17, 125, 126, 18, 19, 146, 203, 204, 205, 20, 147, 148, 21, 22}},
        {"Enthalpy", {23, 149, 150, 24, 117}},
        {"Entropy", {127, 151, 152, 128}},
        {"Force", {153}},
        {"Frequency", {25, 26, 27, 129, 130, 131}},
        {"Humidity", {28, 29}},
        {"Length", {194, 30, 118, 193, 31, 32, 33}},
        {"Light", {179, 180, 34, 35, 36, 37, 38}},
        {"Mass", {196, 195, 39, 40, 41}},
        {"Mass Flow", {154, 155, 42, 43, 44, 119, 45, 46, 156}},
        {"Power", {132, 47, 48, 49, 50, 157, 51, 52}},
        {"Pressure", {53, 133, 54, 134, 55, 56, 206, 57, 58, 59, 60, 61}},
        {"Temperature", {62, 63, 181, 182, 64, 65, 66, 120, 121}},
        {"Time", {67, 68, 69, 70, 71, 72, 73, 158, 159}},
        {"Torque", {160}},
        {"Velocity", {161, 162, 74, 163, 164, 75, 76, 77, 78}},
        {"Volume", {79, 80, 81, 197, 82, 83}},
        {"Volumetric Flow", {142, 84, 191, 85, 165, 135, 86, 198, 87, 88, 136, 89, 192}},
        {"Other", {90,  91,  92,  93, 94, 183, 186, 137, 138, 139, 140, 95,  187, 188, 96,
                   97,  98,  143, 144, 99, 100, 101, 102, 103, 184, 104, 185, 189, 141}},
    };
    // No list above holds a code beyond 206, so codes 207 through 236 are appended to the last
    // category, Other, and the categories hold them too.
    const std::vector<int> rest = Codes_From(207, 236);
    c.back().codes.insert(c.back().codes.end(), rest.begin(), rest.end());
    return c;
  }();
  return categories;
}

// Replaces any earlier picker; a picker that tests false turns picking off again, since
// Pick_Eng_Unit checks the slot before each call.
void Set_Eng_Unit_Picker(Eng_Unit_Picker picker) { Picker() = std::move(picker); }

void Pick_Eng_Unit(plat::Grid_Model& grid, int col, int row) {
  // With no picker set the double click leaves the cell untouched.
  if (!Picker()) return;
  // The picker receives the cell's current text; a returned text replaces it, while no value
  // leaves the cell as it was.
  if (const std::optional<std::string> picked = Picker()(grid.Cells(col, row))) grid.Set_Cells(col, row, *picked);
}

}  // namespace fieldbus
