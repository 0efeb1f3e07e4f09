#pragma once
// A stadium (競艇場) as the files, the settings and the tables name it: number 1..24, text
// "01".."24", stadium data section "01#".."24#", table index 0..23. Text from outside is
// turned into a StadiumCode once, where it comes in; past that point a code is always valid.
#include <QString>
#include <QStringView>

#include <optional>

inline constexpr int kStadiumCount = 24;

class StadiumCode {
public:
    // 1..24; nothing for any other number.
    static std::optional<StadiumCode> FromNumber(int number);
    // 0..23; nothing for any other index.
    static std::optional<StadiumCode> FromIndex(int index);
    // A stored or typed code: "07", "7", " 7", "07#" (the stadium data section). A numeric
    // text (blanks around allowed) whose value lies in 1..24 is rounded to the nearest code,
    // halves to even; anything else is nothing.
    static std::optional<StadiumCode> FromText(QStringView text);

    int number() const { return number_; }
    int index() const { return number_ - 1; }
    // "07".
    QString text() const;
    // "07#", the section of the stadium in the stadium data file.
    QString section() const;

    friend bool operator==(StadiumCode, StadiumCode) = default;

private:
    explicit StadiumCode(int number) : number_(number) {}
    int number_;
};
