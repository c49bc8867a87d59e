#pragma once
// The sensors' wire vocabulary in one place: frame fields, command names, reply markers
// and the widths of the fixed fields that replies carry. The sensor slots, the samplers,
// the simulated firmware and the tests all read it from here.
#include <string>
#include <string_view>

#include "link/Utf16.h"

namespace tx::protocol {

// --- frames
inline constexpr std::string_view kFrameOpen = "<<";
inline constexpr std::string_view kFrameTrailer = ":1234:>>";
inline constexpr std::string_view kAppId = "0";        // the app as sender or receiver
inline constexpr std::string_view kUnitIdPrefix = "T";  // a unit's id: "T" and its serial
inline constexpr char kCommandSeparator = ';';

// One frame in its length form: "<<" receiver ":" sender ":" length ":" payload ":1234:>>",
// where length is the payload's length in UTF-16 code units plus one. Commands to a unit and
// the unit's replies travel in the same form, with sender and receiver swapped.
inline std::string Frame(std::string_view senderId, std::string_view receiverId, std::string_view payload) {
  std::string frame(kFrameOpen);
  frame.append(receiverId).append(":").append(senderId).append(":");
  frame.append(std::to_string(utf16::Length(payload) + 1)).append(":").append(payload);
  frame.append(kFrameTrailer);
  return frame;
}

// --- command names, used inside "G(" name ")" and "S(" name ")"
inline constexpr std::string_view kYX = "YX";
inline constexpr std::string_view kY = "Y";
inline constexpr std::string_view kX = "X";
inline constexpr std::string_view kR = "R";
inline constexpr std::string_view kYBg = "Y.Bg";
inline constexpr std::string_view kLaserOn = "Laser.On";
inline constexpr std::string_view kLaserOff = "Laser.Off";
inline constexpr std::string_view kShutter = "Shutter";
inline constexpr std::string_view kBatteryPercent = "Battery.Percent";
inline constexpr std::string_view kPenTrigger = "Pen.Trigger";
inline constexpr std::string_view kPenMinMax = "Pen.MinMax";

// "G(" name ")": read a value.
inline std::string Get(std::string_view name) { return "G(" + std::string(name) + ")"; }
// "S(" name ")": set or trigger.
inline std::string Set(std::string_view name) { return "S(" + std::string(name) + ")"; }
// "S(" name "[" value "]" ")": set with a value.
inline std::string Set(std::string_view name, std::string_view value) {
  return "S(" + std::string(name) + "[" + std::string(value) + "])";
}

// --- reply markers
inline constexpr std::string_view kFromUnit = "0:T";  // app as receiver, a unit as sender
inline constexpr std::string_view kMarkY = "Y=";
inline constexpr std::string_view kMarkX = "X=";
inline constexpr std::string_view kMarkR = "R=";
inline constexpr std::string_view kMarkBattery = "Battery";
inline constexpr std::string_view kMarkMinMax = "MinMax=";
inline constexpr std::string_view kMarkOk = ":Ok:";
inline constexpr std::string_view kMarkNok = ":Nok:";
inline constexpr std::string_view kMarkTdOk = "Ok";    // TD units: anywhere in the reply
inline constexpr std::string_view kMarkTdNok = "Nok";
inline constexpr std::string_view kOutOfRange = "O.R";
inline constexpr std::string_view kTimeout = "timeout";  // the connection manager's lost-reply text

// --- fixed field widths and offsets in replies
inline constexpr int kLevelFieldWidth = 8;     // level "Y=", "X=", "R="
inline constexpr int kPenFieldWidth = 8;       // pen "Y="
inline constexpr int kTdPositionWidth = 7;     // TD "Y=", "X="
inline constexpr int kTdAngleWidth = 8;        // TD "R="
inline constexpr int kBatteryOffset = 17;      // from the start of "Battery"
inline constexpr int kBatteryWidth = 3;
inline constexpr int kMinOffset = 8;           // from the start of "MinMax="
inline constexpr int kMaxOffset = 17;
inline constexpr int kMinMaxFieldWidth = 8;

}  // namespace tx::protocol
