// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The variants of 比較…: designs pinned from the window to be compared side by side, the first
// the baseline, each with its name (the design file's name, or "案 N") and the file it came
// from. They are kept in the window's settings beside the recent files, each as its design
// file's JSON, so they outlive the window; nothing is written next to a design.
#include <QSettings>
#include <optional>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "design-file/DesignFile.h"
#include "report/Comparison.h"

namespace liner {

struct Variant {
  std::string name;
  std::string path;  // the design file the window held when it was pinned; "" for none
  DesignFile design;
};

// The variants as the report compares them: each name with its design as the window held it.
std::vector<ComparedDesign> ComparedDesigns(const std::vector<Variant>& variants);

class VariantList {
 public:
  // The variants kept in `settings` (none: for this window only); a kept one that no longer
  // reads as a design file is left out.
  explicit VariantList(QSettings* settings);

  const std::vector<Variant>& variants() const { return variants_; }
  bool Full() const { return variants_.size() >= kMaxVariants; }
  // The name a design pinned from `path` gets: the file's name, or "案 N", N the smallest not
  // taken; where the file's name is taken, "NAME (2)" and on.
  std::string NameFor(const std::string& path) const;
  // Adds a variant at the end; false when the list is full.
  bool Add(Variant variant);
  void MakeBaseline(std::size_t index);
  void Rename(std::size_t index, std::string name);
  void Remove(std::size_t index);

 private:
  bool Taken(const std::string& name) const;
  void Save() const;

  QSettings* settings_;
  std::vector<Variant> variants_;
};

}  // namespace liner
