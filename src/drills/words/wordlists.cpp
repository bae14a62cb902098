/*
 * Holds the fixed table of word lists, grouped by class, and hands out a reference to it. A
 * class's folder is relative to the installation folder and ends in a separator, so a file stem
 * can be appended directly.
 */
#include "wordlists.h"

const std::vector<WordListClass>& WordListClasses()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // reference. The stem must match the file on disk and can differ from the shown name:
    // "Familiar word" is read from "1000.ID".
    static const std::vector<WordListClass> classes{
        {QStringLiteral("Normal"),
         QStringLiteral("Data\\English\\T_Word\\Dictionary\\"),
         {{QStringLiteral("Toefl"), QStringLiteral("TOEFL")},
          {QStringLiteral("GRE"), QStringLiteral("GRE")},
          {QStringLiteral("GMAT"), QStringLiteral("GMAT")}}},
        {QStringLiteral("Professional"),
         QStringLiteral("Data\\English\\T_Word\\Professional\\"),
         {{QStringLiteral("Computer"), QStringLiteral("ComputerEN")},
          {QStringLiteral("Electron"), QStringLiteral("ElectronEN")},
          {QStringLiteral("Physics"), QStringLiteral("PhysicsEN")},
          {QStringLiteral("Chemistry"), QStringLiteral("ChemistryEN")},
          {QStringLiteral("Construction"), QStringLiteral("ConstructionEN")},
          {QStringLiteral("Agriculture"), QStringLiteral("AgricultureEN")},
          {QStringLiteral("Iatrology"), QStringLiteral("IatrologyEN")},
          {QStringLiteral("Mathematics"), QStringLiteral("MathematicsEN")},
          {QStringLiteral("Geography"), QStringLiteral("GeographyEN")},
          {QStringLiteral("Petrochemistry"), QStringLiteral("PetrochemistryEN")},
          {QStringLiteral("Psychics"), QStringLiteral("PsychicsEN")}}},
        {QStringLiteral("Familiar"),
         QStringLiteral("Data\\English\\T_Word\\General\\"),
         {{QStringLiteral("Familiar word"), QStringLiteral("1000")}}},
    };
    return classes;
}
