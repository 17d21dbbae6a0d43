#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <string_view>

namespace delkamo {

inline constexpr int BandCount = 8;

// The scores of one exam, X(1..N) in file order.
class ScoreList {
public:
    static constexpr int Capacity = 999;

    int N() const { return count_; }
    double X(int i) const {
        assert(i >= 1 && i <= count_);
        return scores_[i - 1];
    }
    bool IsFull() const { return count_ == Capacity; }
    void Append(double score) {
        assert(!IsFull());
        scores_[count_++] = score;
    }

private:
    // Only the first count_ are ever read: the rest is left unset, as a run would
    // otherwise clear the whole array for a class of a few dozen.
    std::array<double, Capacity> scores_;
    int count_ = 0;
};

// The letter texts by band number; band 1 is AA, band 8 is F with a leading blank.
struct LetterTable {
    std::array<std::string_view, BandCount> letters;

    std::string_view L(int band) const { return letters[band - 1]; }
};

inline constexpr LetterTable TheLetterTable{{"AA", "BA", "BB", "CB", "CC", "DC", "DD", " F"}};

// B(1..8): B(k) for k = 2..8 is the lowest score of band 9 - k; B(1) is 0 and unused.
struct BoundaryTable {
    std::array<double, BandCount> entries{};

    double& B(int k) { return entries[k - 1]; }
    double B(int k) const { return entries[k - 1]; }
};

// C(1..8): the number of scores per band, indexed like the letter table.
struct BandCounts {
    std::array<int, BandCount> counts{};

    int& C(int band) { return counts[band - 1]; }
    int C(int band) const { return counts[band - 1]; }
    bool operator==(const BandCounts&) const = default;
};

// G(1..N): the letter of every score. Only the letters set are ever read; the rest
// is left unset, like a score list's.
class StudentLetters {
public:
    std::string_view G(int i) const {
        assert(i >= 1 && i <= ScoreList::Capacity);
        return {letters_[i - 1].data, letters_[i - 1].size};
    }
    void Set(int i, std::string_view letter) {
        assert(i >= 1 && i <= ScoreList::Capacity);
        letters_[i - 1] = {.data = letter.data(), .size = letter.size()};
    }

private:
    // A string_view's parts, which unlike a string_view are not cleared when made.
    struct Text {
        const char* data;
        std::size_t size;
    };
    std::array<Text, ScoreList::Capacity> letters_;
};

}  // namespace delkamo
