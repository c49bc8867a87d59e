#include "programs/flatness/SceneControllers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "programs/flatness/FlatnessFit.h"
#include "programs/flatness/GeoRectFlatnessData.h"
#include "programs/flatness/GlobalController.h"
#include "format/DateFormat.h"
#include "format/DoubleExtension.h"
#include "format/TypedNumber.h"
#include "format/UnitConverter.h"
#include "frame/SettingsModel.h"
#include "frame/widgets/ZelmoSensorValue.h"
#include "lists/SaveContext.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/SceneObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "sensors/SensorDataSampler.h"

namespace tx {

int GridSide(float value1) {
  if (std::isnan(value1) || value1 != std::floor(value1) || value1 < 2 || value1 > 10) return 3;
  return static_cast<int>(value1);
}

std::string GeneralText(float value) {
  if (std::isnan(value)) return "NaN";
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// ---------------------------------------------------------------- configuration

void ConfigurationController::OnInputChanged(const std::string& text) {
  // Any whole number is kept as typed; GridSide falls back to 3 outside 2 to 10.
  const TypedNumber number = ParseTypedNumber(
      text, {"Points along each side", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), "", true});
  if (number.value && dataModel) dataModel->VALUE1(static_cast<float>(*number.value));
}

// ---------------------------------------------------------------- overview

void OverviewController::Start() {
  Log::Debug("OverviewController Enable");
  if (ValueText && dataModel) ValueText->SetText(GeneralText(dataModel->VALUE1()));
}

// ---------------------------------------------------------------- live measurement

void MeasurementController::Start() {
  sensorDataSampler = globalController ? globalController->sensorDataSampler() : nullptr;
  if (tx::SensorDataSampler* sampler = sensorDataSampler.get()) {
    sampler->OnUpdatedValue.Add(this, &MeasurementController::OnUpdatedValue);
    if (!Settings || Settings->drawerState() == SettingsModel::DrawerStates::CLOSED) (void)sampler->StartMeasureLoop();
  }
  if (Settings) {
    Settings->OnChangedSettings.Add(this, &MeasurementController::onChangedSettings);
    subscribedSettings_ = Settings;
  }
  ShowUnit();
  ShowNextPoint();
}

void MeasurementController::ShowUnit() {
  const bool inch = Settings && Settings->unitSettings() == SettingsModel::UnitSettings::inch;
  const std::string unit = inch ? "mils" : "mm";
  if (UnitText) UnitText->SetText("[" + unit + "]");
  for (ZelmoSensorValue* box : {YValue.get(), XValue.get()})
    if (box && box->Unit) box->Unit->SetText(unit);
}

void MeasurementController::OnDestroy() {
  if (tx::SensorDataSampler* sampler = sensorDataSampler.get()) {
    (void)sampler->StopMeasureLoop();
    sampler->OnUpdatedValue.Remove(this, &MeasurementController::OnUpdatedValue);
  }
  if (SettingsModel* settings = subscribedSettings_.get())
    settings->OnChangedSettings.Remove(this, &MeasurementController::onChangedSettings);
}

void MeasurementController::onChangedSettings() {
  if (!Settings) return;
  formatstring = Settings->unitSettings() == SettingsModel::UnitSettings::mm ? mmformatstring : inchformatstring;
  ShowUnit();
  tx::SensorDataSampler* sampler = sensorDataSampler.get();
  if (!sampler) return;
  if (Settings->drawerState() == SettingsModel::DrawerStates::CLOSED)
    (void)sampler->StartMeasureLoop();
  else
    (void)sampler->StopMeasureLoop();
}

std::string MeasurementController::LengthText(float millimetres) const {
  const auto unit = Settings ? Settings->unitSettings() : SettingsModel::UnitSettings::UNSET;
  return DoubleExtension::ToStringWithNaNCheck(UnitConverter::mm2mils(millimetres, unit), formatstring, "-----");
}

void MeasurementController::OnUpdatedValue() {
  tx::SensorDataSampler* sampler = sensorDataSampler.get();
  if (!sampler) return;
  const auto entries = sampler->GetSensorValues(1);
  for (const auto& entry : entries) {
    // The empty slot of a sampler with one unit would blank the unit's values.
    if (entry.SensorName == tx::SensorDataSampler::kMissingSensorName) continue;
    if (SensorName) SensorName->SetText(entry.SensorName);
    for (const auto& value : entry.Values) {
      ZelmoSensorValue* box = nullptr;
      std::string text;
      if (value.Label == "Y") {
        box = YValue.get(), text = LengthText(value.Value), lastY_ = value.Value, hasReading_ = true;
      } else if (value.Label == "X") {
        box = XValue.get(), text = LengthText(value.Value), lastX_ = value.Value;
      } else if (value.Label == "R") {
        // Angles are shown in degrees, as in the main programs.
        box = RValue.get(), text = DoubleExtension::ToStringWithNaNCheck(value.Value, angleformatstring, "-----");
        lastR_ = value.Value;
      } else {
        Log::Warning("Unexpected label: " + value.Label + ", value:" + GeneralText(value.Value));
        continue;
      }
      if (box && box->Value) box->Value->SetText(text);
    }
  }
}

void MeasurementController::MeasurePoint() {
  if (!dataModel) return;
  // A silent unit or a missing Y is no point: the line of the next point says why.
  const tx::SensorDataSampler* sampler = sensorDataSampler.get();
  if (const Sensor* silent = sampler ? sampler->SilentSensor() : nullptr) {
    if (NextPointText) NextPointText->SetText("Not measured. " + sampler->NoReadingHint(silent, silent->btName));
    return;
  }
  if (!hasReading_ || std::isnan(lastY_)) {
    if (NextPointText) NextPointText->SetText("Not measured: no Y reading yet.");
    return;
  }
  const int side = GridSide(dataModel->VALUE1());
  GeoRectFlatnessData::Grid grid = dataModel->MeasurePoints();
  std::size_t taken = 0;
  for (const auto& row : grid) taken += row.size();
  if (taken >= static_cast<std::size_t>(side * side)) grid.clear(), taken = 0;  // a full grid starts afresh
  const int row = static_cast<int>(taken) / side, column = static_cast<int>(taken) % side;
  if (column == 0) grid.emplace_back();
  GeoRectFlatnessData::MeasurePointData point;
  point.Column = std::string(1, static_cast<char>('A' + column));
  point.Row = std::to_string(row + 1);
  point.DistToColumn = static_cast<float>(column);
  point.DistToRow = static_cast<float>(row);
  point.Y = point.Yraw = lastY_;
  point.X = lastX_;
  point.R = point.Rraw = lastR_;
  point.MeasurementTime = LocalNow(engine());
  grid.back().push_back(point);
  dataModel->MeasurePoints(std::move(grid));
  ShowNextPoint();
}

void MeasurementController::ShowNextPoint() {
  if (!NextPointText || !dataModel) return;
  const int side = GridSide(dataModel->VALUE1());
  std::size_t taken = 0;
  for (const auto& row : dataModel->MeasurePoints()) taken += row.size();
  const int next = static_cast<int>(taken) % (side * side);
  NextPointText->SetText("Next point " + std::string(1, static_cast<char>('A' + next % side)) +
                         std::to_string(next / side + 1) + " · " + std::to_string(taken) + " of " +
                         std::to_string(side * side) + " measured");
}

// ---------------------------------------------------------------- list

void ListController::Start() {
  if (!AddRow || !dataModel) return;
  const auto length = [this](float mm) { return DoubleExtension::ToStringWithNaNCheck(mm, formatstring, "-----"); };
  for (const auto& row : dataModel->MeasurePoints())
    for (const auto& point : row)
      AddRow(point.Name(), {point.Name(), length(point.Y), length(point.X),
                            DoubleExtension::ToStringWithNaNCheck(point.R, angleformatstring, "-----"),
                            FormatDateTime(point.MeasurementTime, "HH:mm:ss")});
}

// ---------------------------------------------------------------- 3-D graph

namespace {

// Blue below the fitted plane, green on it, red above, by the residual's share of the largest.
Color ResidualColor(float share) {
  const Color low = Color::FromRgb(0x3B6FD6), middle = Color::FromRgb(0x3FA34D), high = Color::FromRgb(0xD64541);
  const auto mix = [](Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
  };
  return share < 0 ? mix(middle, low, std::min(-share, 1.0f)) : mix(middle, high, std::min(share, 1.0f));
}

std::string Signed(double mm) { return DoubleExtension::ToStringWithNaNCheck(mm, "+0.000;-0.000", "-----"); }

}  // namespace

void Graph3DController::Start() {
  if (!Surface || !dataModel) return;
  int side = GridSide(dataModel->VALUE1());
  std::vector<const GeoRectFlatnessData::MeasurePointData*> measured;
  std::vector<flatness::SurfacePoint> points;
  for (const auto& row : dataModel->MeasurePoints())
    for (const auto& p : row) {
      side = std::max({side, static_cast<int>(p.DistToColumn) + 1, static_cast<int>(p.DistToRow) + 1});
      if (std::isnan(p.Y)) continue;
      measured.push_back(&p);
      points.push_back({p.DistToColumn, p.DistToRow, p.Y});
    }
  const std::optional<flatness::PlaneFit> fit = flatness::FitPlane(points);
  if (FlatnessText)
    FlatnessText->SetText(!fit ? "No points measured yet"
                               : "Flatness " + DoubleExtension::ToStringWithNaNCheck(fit->flatness, "0.000", "-----") +
                                     " mm over " + std::to_string(points.size()) + " points");
  if (TiltText)
    TiltText->SetText(!fit ? "" : "Tilt of the fitted plane: " + Signed(fit->tiltColumns) + " mm per column, " +
                                      Signed(fit->tiltRows) + " mm per row");
  // The rectangle spans 20 units, a tile per grid cell (so that each pillar is drawn over
  // its own tile); the spread of the residuals stands 6 units tall.
  SceneObject& surface = *Surface;
  const float pitch = 20.0f / static_cast<float>(side);
  const float start = -pitch * static_cast<float>(side - 1) / 2;
  const auto at = [pitch, start](float column, float row, float y) {
    return Vector3{start + column * pitch, y, start + row * pitch};
  };
  for (int row = 0; row < side; ++row)
    for (int column = 0; column < side; ++column) {
      SceneObject* tile = surface.CreateChild("Tile" + std::to_string(column) + "_" + std::to_string(row));
      tile->transform().SetLocalPosition(at(static_cast<float>(column), static_cast<float>(row), -0.15f));
      tile->transform().SetLocalScale({pitch * 0.96f, 0.3f, pitch * 0.96f});
      tile->AddComponent<MeshRenderer>(MeshShape::Box, Color::FromRgb(0x8D99A6));
    }
  if (!fit) return;
  const auto [low, high] = std::minmax_element(fit->residuals.begin(), fit->residuals.end());
  const double largest = std::max({std::fabs(*low), std::fabs(*high), 1e-6});
  const double scale = 6.0 / std::max(fit->flatness, 1e-6);
  for (std::size_t i = 0; i < measured.size(); ++i) {
    const auto& p = *measured[i];
    const double residual = fit->residuals[i];
    const float height = 0.4f + static_cast<float>((residual - *low) * scale);
    SceneObject* pillar = surface.CreateChild(p.Name());
    pillar->transform().SetLocalPosition(at(p.DistToColumn, p.DistToRow, height / 2));
    pillar->transform().SetLocalScale({pitch * 0.6f, height, pitch * 0.6f});
    pillar->AddComponent<MeshRenderer>(MeshShape::Box, ResidualColor(static_cast<float>(residual / largest)));
  }
}

}  // namespace tx
