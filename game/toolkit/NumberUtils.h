#pragma once

#include <string>
#include <string_view>

namespace TalvoGames::Tools::Extensions {

// Text conversion and small numeric helpers for large amounts kept as doubles.
// Every text is written and read in the classic "C" form whatever the process
// locale: '.' as the decimal point and ',' as the group separator. Writing and
// reading go through engine::FloatChars (std::to_chars and std::from_chars, or
// their exact twin where the library lacks them), so a stored string reads back
// the same on every device.
class NumberUtils {
 public:
  NumberUtils() = delete;

  // The number in general format with 17 significant digits ("1234.5", "1E+20",
  // "4.9406564584124654E-324"); reads back to the same double. Infinities and NaN
  // are written "Infinity", "-Infinity" and "NaN".
  static std::string DToStr(double number);
  // 0 for an empty text; otherwise the text parsed as a double (surrounding blanks
  // and one leading '+' allowed). A value beyond the double range reads as an
  // infinity, one too small for it as 0. Throws std::invalid_argument, naming the
  // text, when it is not a number.
  static double StrToD(std::string_view numberStr);
  // The short form (LongInt::MinifyDouble) from one million on; below it the number
  // rounded to a whole number with thousands separators ("999,999").
  static std::string DToStrMinified(double number);
  // The number rounded half away from zero to a whole number, grouped by thousands.
  static std::string DToStrGrouped(double number);
  // A float in the shortest general form that reads back to it ("1.5", "1E+07").
  static std::string FToStr(float number);
  // A double in fixed notation with `decimals` digits after the point.
  static std::string DToStrFixed(double number, int decimals);

  // min if value < min, else max if value > max, else value.
  static double Clamp(double value, double min, double max);
  // The largest finite double for either infinity; any other number unchanged.
  static double Capture(double number);
  // True for positive or negative infinity.
  static bool IsInfinity(double number);
  // Linear remap of value from from1..to1 onto from2..to2, not clamped. An empty
  // source range (from1 == to1) maps every value onto from2.
  static float Remap(float value, float from1, float to1, float from2, float to2);
};

}  // namespace TalvoGames::Tools::Extensions
