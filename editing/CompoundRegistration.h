#pragma once

#include "calc/CompoundFile.h"
#include "calc/CompoundRecord.h"

#include <QString>

#include <array>
#include <optional>

class FileStore;
class Prompter;

// The unit the Gibbs energies are typed in; the file always holds kcal/mol.
enum class EnergyUnit { KcalPerMol, KJPerMol };

inline constexpr double KJPerKcal = 4.184;

// The texts of the registration window's fields, as typed.
struct RegistrationFields {
    QString NewFormula;
    std::array<QString, 3> Number;                          // carbon, hydrogen, oxygen atom counts
    std::array<QString, TabulatedTemperatureCount> DeltaG;  // at 300 + 100·k K
    EnergyUnit Unit = EnergyUnit::KcalPerMol;
};

// A field of the registration window, where a refused registration puts the focus.
struct RegistrationField {
    enum class Kind { NewFormula, Number, DeltaG };
    Kind kind = Kind::NewFormula;
    int index = 0;

    friend bool operator==(const RegistrationField&, const RegistrationField&) = default;
};

struct RegistrationResult {
    bool Registered = false;                 // a record line was written
    std::optional<RegistrationField> Focus;  // where the focus goes after a refusal
    int Count = 0;                           // the count to show from now on
};

// The name as it is checked and stored: without the half-width and full-width blanks at its
// ends, which the calculation trims from every typed name too, so a name stored with them
// could never be found.
QString RegistrationName(const QString& typed);

// RegisterTimer's rule: RegisterButton is enabled while the name and all eight energy boxes
// hold something other than blanks; the atom counts may stay empty (they are written as 0).
bool RegisterButtonEnabled(const RegistrationFields& fields);

// How many characters a field selects when it gets the focus: the first 500 of the name, the
// first 100 of a number box.
int FocusSelectionLength(RegistrationField field, int textLength);

// Texts of the window that name its boxes, also used in its messages.
QString TemperatureCaption(int k);  // " 300" … "1000"

// The registration of a new compound into the compound data file, without widgets: the checks,
// the question, the duplicate check, the append and the count. Every message goes through the
// prompter; the new file goes through the file layer as a whole, so a failed write leaves the
// file as it was.
class CompoundRegistration {
public:
    CompoundRegistration(const CompoundFile& compounds, FileStore& files, Prompter& prompter)
        : compounds_(compounds), files_(files), prompter_(prompter)
    {
    }

    // The records in the file when the window opens; 0 when the file is missing or cannot be
    // read (the registration reports such a file itself).
    int CurrentCount() const;

    // RegisterButton. shownCount: the count the window shows, kept when nothing is written.
    // Refusals, in this order: an empty name (nothing happens), an empty energy box, a name
    // the file cannot hold, a box that is not entirely a number or overflows, the user's No,
    // a name already in the file (case ignored), a file that cannot be read or written.
    RegistrationResult Register(const RegistrationFields& fields, int shownCount);

    // The name of the first record whose name equals name with the case of letters ignored,
    // as the file has it, read with the same record reader as every lookup. A missing file
    // holds none; other read failures throw AppError.
    std::optional<QString> FindDuplicate(const QString& name) const;

private:
    // The record the fields stand for: trimmed name, atom counts, energies in kcal/mol; nullopt
    // after the message of the first check that failed, with focus set to its field.
    std::optional<CompoundRecord> recordFromFields(const RegistrationFields& fields,
                                                   std::optional<RegistrationField>& focus);
    QString fileName() const;

    const CompoundFile& compounds_;
    FileStore& files_;
    Prompter& prompter_;
};
