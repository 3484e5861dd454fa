// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Variants.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "app/ControlFactory.h"

namespace liner {

namespace {

// The settings' array of variants, each its name, its file and its design file's JSON.
const QString kVariantsKey = QStringLiteral("variants");
const QString kNameKey = QStringLiteral("name");
const QString kPathKey = QStringLiteral("path");
const QString kDesignKey = QStringLiteral("design");

// Paths are kept as the file system's own bytes; PathOf and NameOf convert to and from Qt's text
// only at the settings and for QFileInfo.
std::string PathOf(const QString& name) { return QFile::encodeName(name).toStdString(); }
QString NameOf(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace

// Copies each design and keeps the order, so the baseline stays first; the variant's path is not
// carried over.
std::vector<ComparedDesign> ComparedDesigns(const std::vector<Variant>& variants) {
  std::vector<ComparedDesign> designs;
  for (const Variant& variant : variants) {
    DesignRecord record;
    record.trueCircle = variant.design.trueCircle;
    record.texts = variant.design.texts;
    record.results = variant.design.results;
    record.bend = variant.design.bend;
    record.chain = variant.design.chain;
    designs.push_back({variant.name, std::move(record)});
  }
  return designs;
}

VariantList::VariantList(QSettings* settings) : settings_(settings) {
  if (!settings_) return;
  const int kept = settings_->beginReadArray(kVariantsKey);
  // The limit counts the variants read, not the entries tried, so an entry skipped below takes no
  // place. Of three entries with the second unreadable, the first and third become indexes 0 and
  // 1, and the next Save writes just those two.
  for (int i = 0; i < kept && variants_.size() < kMaxVariants; ++i) {
    settings_->setArrayIndex(i);
    // Held in a local because the string_view handed to ParseDesign points into its bytes.
    const QByteArray json = settings_->value(kDesignKey).toString().toUtf8();
    DesignReading read = ParseDesign(std::string_view(json.constData(), json.size()));
    if (!read.design) continue;
    variants_.push_back({settings_->value(kNameKey).toString().toStdString(),
                         PathOf(settings_->value(kPathKey).toString()), std::move(*read.design)});
  }
  settings_->endArray();
}

void VariantList::Save() const {
  if (!settings_) return;
  // The old array goes first, since writing a shorter one would leave its tail behind: going from
  // three variants to two, the third's keys would stay in the settings.
  settings_->remove(kVariantsKey);
  settings_->beginWriteArray(kVariantsKey, static_cast<int>(variants_.size()));
  for (std::size_t i = 0; i < variants_.size(); ++i) {
    const Variant& variant = variants_[i];
    settings_->setArrayIndex(static_cast<int>(i));
    settings_->setValue(kNameKey, Q(variant.name));
    settings_->setValue(kPathKey, NameOf(variant.path));
    settings_->setValue(kDesignKey, Q(DesignJson(variant.design, JsonLayout::OneLine)));
  }
  settings_->endArray();
}

bool VariantList::Taken(const std::string& name) const {
  // Whole names are compared byte for byte, so names differing in case count as different.
  return std::any_of(variants_.begin(), variants_.end(),
                     [&](const Variant& v) { return v.name == name; });
}

std::string VariantList::NameFor(const std::string& path) const {
  if (path.empty()) {
    // The search ends because the list is finite: with n variants, one of the first n + 1 numbers
    // is free.
    for (int n = 1;; ++n)
      if (const std::string name = "案 " + std::to_string(n); !Taken(name)) return name;
  }
  // Only the last part of the path counts, so a/plate.liner and b/plate.liner ask for the same
  // name; the second pinned gets "plate.liner (2)".
  const std::string file = QFileInfo(NameOf(path)).fileName().toStdString();
  if (!Taken(file)) return file;
  for (int n = 2;; ++n)
    if (const std::string name = file + " (" + std::to_string(n) + ")"; !Taken(name)) return name;
}

// Takes the name as it stands; NameFor is what finds a free one, and it must be asked before the
// variant is added.
bool VariantList::Add(Variant variant) {
  if (Full()) return false;
  variants_.push_back(std::move(variant));
  Save();
  return true;
}

void VariantList::MakeBaseline(std::size_t index) {
  if (index >= variants_.size()) return;
  // Moves the one variant to the front and shifts those before it back by one, the rest keeping
  // their places: index 2 of A B C D gives C A B D. Index 0 changes nothing.
  std::rotate(variants_.begin(), variants_.begin() + static_cast<std::ptrdiff_t>(index),
              variants_.begin() + static_cast<std::ptrdiff_t>(index) + 1);
  Save();
}

void VariantList::Rename(std::size_t index, std::string name) {
  if (index >= variants_.size()) return;
  variants_[index].name = std::move(name);
  Save();
}

void VariantList::Remove(std::size_t index) {
  if (index >= variants_.size()) return;
  variants_.erase(variants_.begin() + static_cast<std::ptrdiff_t>(index));
  Save();
}

}  // namespace liner
