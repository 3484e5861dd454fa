// SPDX-License-Identifier: GPL-3.0-or-later
// The set of plates: the quantity from the chain's teeth and the sprockets, and each figure of
// the set worked by hand for the worked example's blank 40 mm wide, type E, type H and type H
// with e = 0 (one bend); the figures there are none of; the counts and prices as given.
#include "shop/Job.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "drawing/FlatBlank.h"
#include "platform/Pi.h"
#include "platform/Text.h"

namespace liner {
namespace {

// By hand: the developed length of the worked example at K = 0.5 is 2 (50 + (pi/2 - pi/6) (30 +
// 4.5)) = 100 + 23 pi = 172.2566 mm (the calculator's pi, 3.14159265, gives 172.25663095), and
// 10 mm more for type H (2e).
constexpr double kLengthE = 172.25663095, kLengthH = 182.25663095;

PlateOfSet Plate(bool trueCircle, double e, double length) {
  return {trueCircle, e, 9, length, 40, kDefaultDensity, 75};
}

struct HandWorked {
  std::string name;
  bool trueCircle;
  double e, length;
  // Rounded as the outputs show them: kg and mm to 0.001, the cost to 0.01.
  std::string area, mass, setMass, cut, setCut;
  int bends;
  std::string cost, setCost;
};

class HandWorkedSets : public ::testing::TestWithParam<HandWorked> {};

// 75 teeth on 2 sprockets: 150 plates, and 2 spares: 152 cut. Prices 320 a kg, 40 a metre of
// cut, 150 a bend.
TEST_P(HandWorkedSets, MassCutLengthAndCost) {
  const HandWorked& c = GetParam();
  SetInputs set;
  set.sprockets = 2;
  set.spares = 2;
  set.prices = {320, 40, 150};
  const JobFigures job = JobOf(set, Plate(c.trueCircle, c.e, c.length));
  EXPECT_EQ(job.quantity, 150);
  EXPECT_EQ(job.spares, 2);
  EXPECT_EQ(job.bends, c.bends);
  EXPECT_EQ(Rounded(*job.blankArea, 3), c.area);
  EXPECT_EQ(Rounded(*job.mass, 3), c.mass);
  EXPECT_EQ(Rounded(*job.setMass, 3), c.setMass);
  EXPECT_EQ(Rounded(*job.cutLength, 3), c.cut);
  EXPECT_EQ(Rounded(*job.setCutLength, 3), c.setCut);
  EXPECT_EQ(Rounded(*job.cost, 2), c.cost);
  EXPECT_EQ(Rounded(*job.setCost, 2), c.setCost);
}

// E: area 172.25663095 x 40 = 6890.265238 mm²; mass 6890.265238 x 9 x 7850e-9 = 0.48679724 kg,
// x 152 = 73.99318 kg; cut 2 (172.25663 + 40) = 424.51326 mm, x 152 = 64526.016 mm; cost
// 0.48679724 x 320 + 0.42451326 x 40 + 150 = 155.77512 + 16.98053 + 150 = 322.75565, x 152 =
// 49058.86. H: 7290.265238 mm², 0.51505724 kg (78.28870), 444.51326 mm (67566.016), two bends:
// 164.81832 + 17.78053 + 300 = 482.59885, x 152 = 73355.02. H with e = 0 is E's blank with one
// bend.
INSTANTIATE_TEST_SUITE_P(
    WorkedExample, HandWorkedSets,
    ::testing::Values(HandWorked{"TypeE", true, 5, kLengthE, "6890.265", "0.487", "73.993",
                                 "424.513", "64526.016", 1, "322.76", "49058.86"},
                      HandWorked{"TypeH", false, 5, kLengthH, "7290.265", "0.515", "78.289",
                                 "444.513", "67566.016", 2, "482.60", "73355.02"},
                      HandWorked{"TypeHWithoutEccentricity", false, 0, kLengthE, "6890.265",
                                 "0.487", "73.993", "424.513", "64526.016", 1, "322.76",
                                 "49058.86"}),
    [](const auto& info) { return info.param.name; });

TEST(SetOfPlates, TheDevelopedLengthIsTheFlatBlanks) {
  ProfileInputs in;
  in.e = 5, in.R = 30, in.A = 60 * (kPi / 180), in.t = 9, in.L = 50;
  EXPECT_NEAR(FlatBlankOf(true, in).length, kLengthE, 1e-8);
  EXPECT_NEAR(FlatBlankOf(false, in).length, kLengthH, 1e-8);
}

TEST(SetOfPlates, QuantityGivenOrFromTheChainElseOne) {
  SetInputs set;
  EXPECT_EQ(QuantityOf(set, 0), 1);
  EXPECT_EQ(QuantityOf(set, 16), 16);
  set.sprockets = 3;
  EXPECT_EQ(QuantityOf(set, 16), 48);
  EXPECT_EQ(QuantityOf(set, 0), 1);  // no teeth to count
  set.quantity = 20;
  EXPECT_EQ(QuantityOf(set, 16), 20);
}

TEST(SetOfPlates, WhatCannotBeWorkedOutIsNone) {
  SetInputs set;
  set.prices.perBend = 100;
  PlateOfSet noWidth = Plate(true, 5, kLengthE);
  noWidth.blankWidth = 0;
  const JobFigures bendsOnly = JobOf(set, noWidth);
  EXPECT_FALSE(bendsOnly.blankArea || bendsOnly.mass || bendsOnly.cutLength);
  EXPECT_EQ(bendsOnly.cost, 100);  // a price per bend needs no blank
  set.prices.perKg = 300;
  EXPECT_FALSE(JobOf(set, noWidth).cost);                           // a price per kg needs the mass
  EXPECT_FALSE(JobOf(SetInputs{}, Plate(true, 5, kLengthE)).cost);  // no price

  PlateOfSet noThickness = Plate(true, 5, kLengthE);
  noThickness.t = 0;
  const JobFigures thin = JobOf(SetInputs{}, noThickness);
  EXPECT_TRUE(thin.cutLength);
  EXPECT_FALSE(thin.mass);

  PlateOfSet stainless = Plate(true, 5, kLengthE);
  stainless.density = 7930;
  EXPECT_EQ(Rounded(*JobOf(SetInputs{}, stainless).mass, 3), "0.492");
}

struct CountText {
  std::string name, text;
  long long least;
  long long count;  // -1: refused
  std::string english;
};

class Counts : public ::testing::TestWithParam<CountText> {};

TEST_P(Counts, AreWholeNumbersWithinTheirBounds) {
  const CountText& c = GetParam();
  const CountReading reading = ReadCount(c.text, "--quantity", c.least);
  if (c.count >= 0) {
    EXPECT_EQ(reading.count, c.count);
  } else {
    EXPECT_FALSE(reading.count);
    EXPECT_EQ(EnglishText(reading.problem), c.english);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Given, Counts,
    ::testing::Values(
        CountText{"Whole", "150", 1, 150, ""}, CountText{"WithPoint", " 150.0 ", 1, 150, ""},
        CountText{"ZeroSpares", "0", 0, 0, ""},
        CountText{"Zero", "0", 1, -1, "--quantity \"0\" must be from 1 to 1000000000"},
        CountText{"Negative", "-2", 0, -1, "--quantity \"-2\" must be from 0 to 1000000000"},
        CountText{"Half", "2.5", 0, -1, "--quantity \"2.5\" must be a whole number"},
        CountText{"Huge", "1000000001", 0, -1,
                  "--quantity \"1000000001\" must be from 0 to 1000000000"},
        CountText{"NoNumber", "many", 1, -1, "--quantity \"many\" is not a number"},
        CountText{
            "TooManyDigits", std::string(400, '9'), 1, -1,
            "--quantity \"" + std::string(80, '9') + "…\" has more digits than a number can hold"}),
    [](const auto& info) { return info.param.name; });

TEST(Prices, NotNegativeNumbers) {
  EXPECT_EQ(ReadPrice("320", "--price-kg").price, 320);
  EXPECT_EQ(ReadPrice("0", "--price-kg").price, 0);
  EXPECT_EQ(EnglishText(ReadPrice("-1", "--price-kg").problem),
            "--price-kg \"-1\" must not be negative");
  EXPECT_EQ(EnglishText(ReadPrice("1e3", "--price-kg").problem),
            "--price-kg \"1e3\" is not a number");
  EXPECT_EQ(EnglishText(ReadPrice("1" + std::string(400, '0'), "--price-kg").problem),
            "--price-kg \"1" + std::string(79, '0') + "…\" has more digits than a number can hold");
}

}  // namespace
}  // namespace liner
