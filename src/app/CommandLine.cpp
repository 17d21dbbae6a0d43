/*
 * Reads the program's arguments into a CommandLine, driven by one table of option rows that holds
 * each option's names, value name, help line and setter. The table feeds the parser's syntax, the
 * help text and the order in which setters run, and a row's index is the same in all three, so
 * parsed.given and parsed.values are indexed by table row. ReadCommandLine handles help and
 * version first; otherwise ApplyOptions runs the setters and then checks which options may go
 * together. Any Failure from a setter or a check becomes one stderr line with a pointer to --help
 * and ExitFailure.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <iostream>

#include "Failure.h"
#include "app/ExitStatus.h"
#include "app/Messages.h"
#include "app/OptionParser.h"
#include "export/ResultsCsv.h"
#include "export/Summary.h"
#include "export/WorkbookTables.h"
#include "input/NumberForm.h"
#include "input/SheetScore.h"
#include "input/ShownText.h"
#include "qt/ChartFile.h"
#include "qt/PdfReport.h"

namespace delkamo {

namespace {

// Printed by --version before the version string.
constexpr const char* ProgramName = "delkamo";
// Help lines start at this column and stop at HelpWidth, so each help line holds 79 - 30 = 49
// characters.
constexpr std::size_t HelpColumn = 30;
constexpr std::size_t HelpWidth = 79;

// One option: its names (one letter for "-x", longer for "--name"), the name of its
// value in the help text (none for a switch), its help line, and what it sets. The
// options without a setter, help and version, end the program before the others.
struct OptionRow {
    // The last name is the long one that Given looks up; a one-letter name is shown and matched
    // with a single dash.
    std::vector<const char*> names;
    // Null marks a switch: Syntax then sets takesValue false, and ApplyOptions calls the setter
    // once with an empty value.
    const char* valueName;
    const char* help;
    // Null only for help and version, which ApplyOptions skips.
    void (*apply)(CommandLine& commandLine, const std::string& value);
};

// Always returns commas + 1 parts, empty ones kept: "45,90" gives {"45","90"}, "1,,2" gives
// {"1","","2"}, and "" gives {""}, which fails the digit check in TypedValues.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos;
         start = comma + 1) {
        parts.push_back(text.substr(start, comma - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

// A whole number of the number form, with at least one digit.
bool IsNumberText(const std::string& text) {
    // The digit search refuses a text with no digit even where FieldNumber gives a value for it.
    return FieldNumber(text) && text.find_first_of("0123456789") != std::string::npos;
}

// Values that a teacher would type into the dialogs: each must be a number, and
// goes to the dialog as typed.
std::vector<std::string> TypedValues(const std::string& option, const std::string& text,
                                     std::size_t count, const char* form) {
    // The values stay text, so they reach the dialog exactly as typed; nothing is converted here.
    std::vector<std::string> values = SplitAtCommas(text);
    // A wrong count makes the whole check fail even if every value is a number: "--limits 45"
    // gives one value against two and throws "2 SAYI ISTER (F,AA)".
    bool numbers = values.size() == count;
    for (const std::string& value : values) {
        numbers = numbers && IsNumberText(value);
    }
    if (!numbers) {
        throw Failure(option + " SECENEGI " + std::to_string(count) + " SAYI ISTER (" + form +
                      "): " + text);
    }
    return values;
}

void SetAccept(CommandLine& c, const std::string&) {
    // Applied once, however often the switch is given.
    c.accept = true;
}

void SetLimits(CommandLine& c, const std::string& value) {
    c.batchChoice.limits = TypedValues("--limits", value, 2, "F,AA");
}

void SetLetterLimits(CommandLine& c, const std::string& value) {
    c.batchChoice.letterLimits = TypedValues("--letter-limits", value, 7, "AA,BA,BB,CB,CC,DC,DD");
}

void SetJobs(CommandLine& c, const std::string& value) {
    int jobs = 0;
    // from_chars must use the whole text, so "4x", " 4" and "+4" are refused, as are values too
    // large for an int; "0" fails the lower bound.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
    if (error != std::errc() || end != value.data() + value.size() || jobs < 1) {
        throw Failure("--jobs SECENEGI 1 YA DA DAHA BUYUK BIR TAM SAYI ISTER: " + value);
    }
    c.jobs = jobs;
}

void SetExcludeBelow(CommandLine& c, const std::string& value) {
    if (!IsNumberText(value)) throw Failure("--exclude-below SECENEGI BIR SAYI ISTER: " + value);
    // Both the parsed number and the text as typed are kept.
    c.excludeBelow = FieldNumber(value);
    c.excludeBelowText = value;
}

void SetRules(CommandLine& c, const std::string& value) {
    // Refused at once, so the later checks that test rules.empty() never see an --rules given with
    // no value.
    if (value.empty()) throw Failure("--rules ICIN BIR KURAL SETI ADI YA DA DOSYASI GEREKIR");
    c.rules = value;
}

void AddRuleSetting(CommandLine& c, const std::string& value) {
    // Repeatable: every value is appended in the order ApplyOptions hands them over; the check
    // that --rules is also present comes later in CheckCombination.
    c.ruleSettings.push_back(value);
}

void SetChoose(CommandLine& c, const std::string&) {
    c.choose = true;
}

void SetJoint(CommandLine& c, const std::string&) {
    c.joint = true;
}

void SetLettersFrom(CommandLine& c, const std::string& value) {
    if (value.empty()) throw Failure("--letters-from ICIN BIR DERS KAYDI GEREKIR");
    c.lettersFrom = value;
}

// None of the import fields is checked here; CheckImportCombination decides whether they fit
// together.
void SetImport(CommandLine& c, const std::string& value) {
    c.import.sheet = value;
}

void SetImportFolder(CommandLine& c, const std::string& value) {
    c.import.folder = value;
}

void SetScoreColumn(CommandLine& c, const std::string& value) {
    c.import.columns.score = value;
}

// COLUMN:WEIGHT, split at the last colon, since a header may hold one; the weight a
// percent above 0, with at most one decimal point or comma.
void AddComponent(CommandLine& c, const std::string& value) {
    // Splitting at the last colon keeps colons in the header: "Ara: Sinav:30" gives column "Ara:
    // Sinav" and weight 30. With no colon both parts are empty, so the option is refused.
    const std::size_t colon = value.rfind(':');
    const std::string column = colon == std::string::npos ? "" : value.substr(0, colon);
    const std::string weightText = colon == std::string::npos ? "" : value.substr(colon + 1);
    const std::optional<double> weight = SheetScore(weightText);
    // Any minus sign in the weight text is refused, whatever SheetScore makes of it; zero, an
    // unreadable weight and an empty column name are refused too.
    if (column.empty() || !weight || *weight <= 0 || weightText.find('-') != std::string::npos) {
        throw Failure("--component SECENEGI SUTUN:AGIRLIK ISTER (ORNEK: VIZE:40, AGIRLIK YUZDE): " +
                      value);
    }
    c.import.columns.components.push_back({.column = column, .weight = *weight});
}

void SetIdColumn(CommandLine& c, const std::string& value) {
    c.import.columns.id = value;
}

void SetNameColumn(CommandLine& c, const std::string& value) {
    c.import.columns.name = value;
}

void SetSheet(CommandLine& c, const std::string& value) {
    if (value.empty()) throw Failure("--sheet ICIN BIR SAYFA ADI YA DA SIRASI GEREKIR");
    c.import.sheetChoice = value;
}

void SetForce(CommandLine& c, const std::string&) {
    c.import.force = true;
}

// An export's file name, which may not be empty; title names the file ("CSV DOSYASI").
std::string ExportPath(const std::string& option, std::string_view title,
                       const std::string& value) {
    // The title comes first in the message, so "CSV DOSYASI" reads "CSV DOSYASININ ADI BOS:
    // --csv".
    if (value.empty()) throw Failure(std::string(title) + "NIN ADI BOS: " + option);
    return value;
}

void SetCsv(CommandLine& c, const std::string& value) {
    // Assigns, so when --csv is given more than once, the last value applied is kept.
    c.exports.csv = ExportPath("--csv", CsvFileTitle, value);
}

void SetCsvStyle(CommandLine& c, const std::string& value) {
    // CsvStyleNamed is called only so that a name it does not accept fails here; its result is
    // dropped and the name is stored as given.
    CsvStyleNamed(value);
    c.exports.csvStyle = value;
}

void SetSummary(CommandLine& c, const std::string& value) {
    c.exports.summary = ExportPath("--summary", SummaryFileTitle, value);
}

// A chart's file: its extension says PNG or SVG.
std::string ChartPath(const std::string& option, const std::string& value) {
    // ExportPath runs first, so an empty name fails with its own message before the extension is
    // looked at.
    if (!ChartFormatOf(ExportPath(option, ChartFileTitle, value))) {
        throw Failure(option + " DOSYASININ UZANTISI .png YA DA .svg OLMALI: " + value);
    }
    return value;
}

void SetChart(CommandLine& c, const std::string& value) {
    c.exports.chart = ChartPath("--chart", value);
}

void SetChartInitial(CommandLine& c, const std::string& value) {
    c.exports.chartInitial = ChartPath("--chart-initial", value);
}

void SetPdf(CommandLine& c, const std::string& value) {
    c.exports.pdf = ExportPath("--pdf", PdfFileTitle, value);
}

// Control characters would break the lines of the exports.
void SetTitle(CommandLine& c, const std::string& value) {
    // The value is stored, so a title given as an empty text still counts as given in the later
    // checks that test exports.title.
    c.exports.title = Printable(value);
}

void SetXlsx(CommandLine& c, const std::string& value) {
    c.exports.xlsx = ExportPath("--xlsx", XlsxFileTitle, value);
}

void SetOds(CommandLine& c, const std::string& value) {
    c.exports.ods = ExportPath("--ods", OdsFileTitle, value);
}

// Every option of the program, in the order of the help text. A new option is a row
// here, a setter above and a field of CommandLine.
const std::vector<OptionRow>& Options() {
    // Built once on first use. The row order is the help text's order and the order in which
    // ApplyOptions runs setters, not the order the options were typed.
    static const std::vector<OptionRow> options{
        {{"h", "help"}, nullptr, "BU YARDIMI GOSTERIR.", nullptr},
        {{"v", "version"}, nullptr, "SURUMU VE PROJE ADRESINI GOSTERIR.", nullptr},
        {{"accept"}, nullptr, "PENCERESIZ: ONERILEN SINIRLARI KABUL EDER.", SetAccept},
        {{"limits"},
         "F,AA",
         "PENCERESIZ: F VE AA SINIRLARINI GIRER, DEGISTIRMEDEN KABUL EDER.",
         SetLimits},
        {{"letter-limits"},
         "AA,BA,BB,CB,CC,DC,DD",
         "--limits ILE: YEDI HARF SINIRINI GIRER (0 SINIRI OLDUGU GIBI BIRAKIR).",
         SetLetterLimits},
        {{"j", "jobs"},
         "N",
         "PENCERESIZ: AYNI ANDA N KLASOR ISLER (VARSAYILAN: CEKIRDEK BASINA 16).",
         SetJobs},
        {{"exclude-below"},
         "X",
         "X ALTINDAKI NOTLARI ORTALAMA VE STANDART SAPMA HESABINA KATMAZ; HER NOT YINE "
         "HARFLENIR VE YAZILIR.",
         SetExcludeBelow},
        {{"rules"},
         "KURAL",
         "NOTLARI BIR YONETMELIGIN KURAL SETIYLE HARFLER: ataturk-2024, bozok-2025, btu-2025, "
         "classic (VARSAYILAN, ORTALAMA VE STANDART SAPMA) YA DA BIR .toml DOSYASI. "
         "--rules list HEPSINI LISTELER. --import ILE: NOTLAR BILESEN OLARAK OKUNUR, KURAL "
         "SETININ GIRMEDI KODLARI DA GECERLIDIR.",
         SetRules},
        {{"rule-set"},
         "AD=DEGER",
         "--rules ILE: KURAL SETININ BIR AYARINI IZIN VERILEN ARALIKTA DEGISTIRIR "
         "(TEKRARLANABILIR).",
         AddRuleSetting},
        {{"joint"},
         nullptr,
         "PENCERESIZ: VERILEN KLASORLERI (SUBELERI) TEK SINIF OLARAK HARFLER; HER SUBENIN "
         "SONUC DOSYASI, CIKTILARI VE DERS KAYDI KENDI KLASORUNE YAZILIR.",
         SetJoint},
        {{"letters-from"},
         "KAYIT",
         "BUTUNLEME YA DA ITIRAZ NOTLARINI (TABLO: NUMARA VE FINAL SUTUNU) DERS KAYDININ "
         "DONDURULMUS ORTALAMA, STANDART SAPMA VE SINIRLARIYLA HARFLER; --csv ILE YAZAR, "
         "KAYDIN GECMISINE EKLER.",
         SetLettersFrom},
        {{"choose"},
         nullptr,
         "GOREV DOSYASI YA DA KLASOR VERILMEZSE ONU BIR DOSYA SECME PENCERESIYLE SORAR.",
         SetChoose},
        {{"import"},
         "TABLO",
         "CSV, .xlsx YA DA .ods TABLOSUNDAKI NOTLARDAN, NUMARALARDAN VE ADLARDAN --to "
         "KLASORUNE HAZIR BIR GOREV YAZAR (DELKAMO.TSK, NOTLAR.TXT, NUMARALAR.TXT, ADLAR.TXT); "
         "NOT HESAPLAMAZ. BICIM ICERIKTEN; AYIRAC (, ; SEKME), BASLIK SATIRI VE KODLAMA "
         "(UTF-8, WINDOWS-1254) KENDILIGINDEN BULUNUR; BOS NOT 0 YAZILIR. ALINAN SUTUNLARI "
         "YAZAR.",
         SetImport},
        {{"to"}, "KLASOR", "--import ILE: GOREVIN YAZILACAGI KLASOR.", SetImportFolder},
        {{"sheet"},
         "SAYFA",
         "--import ILE: CALISMA KITABININ SAYFASI, ADIYLA YA DA 1'DEN BASLAYAN SIRASIYLA "
         "(VARSAYILAN: ILK SAYFA).",
         SetSheet},
        {{"score-column"},
         "SUTUN",
         "--import ILE: NOT SUTUNU, BASLIKTAKI ADIYLA YA DA 1'DEN BASLAYAN SIRASIYLA "
         "(VARSAYILAN: SON SUTUN).",
         SetScoreColumn},
        {{"component"},
         "SUTUN:AGIRLIK",
         "--import ILE: DERSIN BIR SINAVI (BILESEN), SUTUNU BASLIGIYLA YA DA 1'DEN BASLAYAN "
         "SIRASIYLA, VE YUZDE AGIRLIGI, ORNEK VIZE:40 (TEKRARLANABILIR; AGIRLIKLARIN TOPLAMI "
         "100). NOT DOSYASINA AGIRLIKLI TOPLAM (HAM NOT) YAZILIR; BIR BILESENI BOS YA DA "
         "GIRMEDI KODLU (GR, DZ, GIRMEDI, ...) OGRENCI SINAVA GIRMEMIS SAYILIR, 0 YAZILIR. "
         "BILESENLER VE HUCRELER BILESENLER.TXT DOSYASINA YAZILIR.",
         AddComponent},
        {{"id-column"},
         "SUTUN",
         "--import ILE: OGRENCI NUMARASI SUTUNU (VARSAYILAN: BASLIGI OGRENCI NO, NUMARA, NO, "
         "OGR. NO YA DA STUDENT ID OLAN SUTUN, YOKSA IKI YA DA DAHA COK SUTUNDA ILK SUTUN).",
         SetIdColumn},
        {{"name-column"},
         "SUTUN",
         "--import ILE: OGRENCI ADI SUTUNU (VARSAYILAN: BASLIGI ADI SOYADI, AD SOYAD YA DA "
         "ISIM OLAN SUTUN, YOKSA ADSIZ).",
         SetNameColumn},
        {{"force"}, nullptr, "--import ILE: VAR OLAN GOREV DOSYALARININ USTUNE YAZAR.", SetForce},
        {{"csv"},
         "DOSYA",
         "SONUC DOSYASIYLA BIRLIKTE HER OGRENCININ SIRA, NUMARA, NOT, HARF VE DERECESINI, "
         "HARF TABLOSUNU VE SINIF ORTALAMASINI CSV OLARAK YAZAR.",
         SetCsv},
        {{"csv-style"},
         "BICIM",
         "rfc4180 (VARSAYILAN: VIRGUL, ONDALIK NOKTA) YA DA excel-tr (NOKTALI VIRGUL, "
         "ONDALIK VIRGUL, UTF-8 BOM).",
         SetCsvStyle},
        {{"summary"},
         "DOSYA",
         "ISTATISTIKLERI VE ONERILEN VE KABUL EDILEN SINIRLARIN TABLOLARINI DUZ METIN "
         "OLARAK YAZAR.",
         SetSummary},
        {{"chart"},
         "DOSYA",
         "KABUL EDILEN NOT DAGILIMI GRAFIGINI .png YA DA .svg YAZAR.",
         SetChart},
        {{"chart-initial"},
         "DOSYA",
         "BASLANGIC NOT DAGILIMI GRAFIGINI .png YA DA .svg YAZAR.",
         SetChartInitial},
        {{"pdf"},
         "DOSYA",
         "YAZDIRILABILIR A4 RAPORU YAZAR: ISTATISTIKLER, IKI GRAFIK, HARF TABLOSU, "
         "OGRENCI LISTESI.",
         SetPdf},
        {{"xlsx"},
         "DOSYA",
         "OGRENCILERI (NUMARA METIN OLARAK, VARSA AD), HARF TABLOSUNU VE OZETI .xlsx "
         "CALISMA KITABI OLARAK YAZAR.",
         SetXlsx},
        {{"ods"}, "DOSYA", "AYNI CALISMA KITABINI .ods (OPENDOCUMENT) OLARAK YAZAR.", SetOds},
        {{"title"},
         "METIN",
         "--pdf, --csv YA DA --summary ILE: DERSIN ADI (VARSAYILAN: GOREV KLASORU BIR "
         "TABLODAN HAZIRLANDIYSA TABLONUN DOSYA ADI; BOS METIN: AD YOK).",
         SetTitle},
    };
    return options;
}

// A name one character long is shown with one dash: "j" gives "-j", "jobs" gives "--jobs".
std::string Shown(const char* name) {
    return std::string(name[1] == '\0' ? "-" : "--") + name;
}

const OptionRow* FindOption(const std::string& argument) {
    // Only whole arguments match, so "--csv=a.csv" finds nothing; ParseProblem cuts at '=' before
    // it searches.
    for (const OptionRow& row : Options()) {
        for (const char* name : row.names) {
            if (argument == Shown(name)) return &row;
        }
    }
    return nullptr;
}

// The table as the parser reads it, row for row.
const std::vector<OptionSyntax>& Syntax() {
    // Built once from Options, row for row, so an index the parser returns also indexes Options().
    static const std::vector<OptionSyntax> syntax = [] {
        std::vector<OptionSyntax> rows;
        for (const OptionRow& row : Options()) {
            rows.push_back({.names = row.names, .takesValue = row.valueName != nullptr});
        }
        return rows;
    }();
    return syntax;
}

// Whether the option of the long name was given.
bool Given(const ParsedArguments& parsed, std::string_view longName) {
    const std::vector<OptionRow>& options = Options();
    for (std::size_t row = 0; row < options.size(); ++row) {
        // Matches on the last, long name: "jobs" finds the row {"j","jobs"}. A name that is not in
        // the table gives false.
        if (options[row].names.back() == longName) return parsed.given[row];
    }
    return false;
}

// Why the parser refused the arguments, in the program's language.
std::string ParseProblem(const ParsedArguments& parsed, const std::vector<std::string>& args) {
    // The causes are tried in a fixed order and the first that fits is reported; the generic
    // message at the end covers anything else the parser refused.
    if (!parsed.unknownNames.empty()) {
        const std::string& name = parsed.unknownNames.front();
        // Only the first unknown name is reported, with one dash when it is a single letter.
        return "BILINMEYEN SECENEK: " + std::string(name.size() == 1 ? "-" : "--") + name;
    }
    for (const std::string& argument : args) {
        const std::string name = argument.substr(0, argument.find('='));
        const OptionRow* row = FindOption(name);
        // Catches a switch given a value with '=': for "--accept=1" the name "--accept" is a
        // switch and differs from the whole argument.
        if (row && !row->valueName && name != argument) {
            return "DEGER ALMAYAN SECENEGE DEGER VERILDI: " + argument;
        }
    }
    // A value-taking option as the last argument has no value after it, as "--csv" typed last.
    if (const OptionRow* row = args.empty() ? nullptr : FindOption(args.back());
        row && row->valueName) {
        return "SECENEGIN DEGERI EKSIK: " + args.back();
    }
    return "KOMUT SATIRI OKUNAMADI";
}

// The import's options: only with --import, and --import only with them.
void CheckImportCombination(const CommandLine& c) {
    if (c.import.IsSet()) {
        if (c.import.folder.empty()) throw Failure("--import ICIN --to KLASOR GEREKIR");
        // An import writes a job and grades nothing, so paths, batch answers, --choose, exports
        // and --exclude-below are all refused with it.
        if (!c.paths.empty() || c.IsBatch() || c.choose || c.exports.Any() || c.excludeBelow) {
            throw Failure(
                "--import YALNIZ --to, --sheet, --score-column, --component, --id-column, "
                "--name-column, --rules, --rule-set VE --force ILE KULLANILIR");
        }
        // The score is then the weighted sum of the components, so a separate score column cannot
        // be named as well.
        if (!c.import.columns.components.empty() && !c.import.columns.score.empty()) {
            throw Failure(
                "--score-column --component ILE KULLANILAMAZ: NOT, BILESENLERIN AGIRLIKLI "
                "TOPLAMIDIR");
        }
    } else if (!c.import.columns.components.empty()) {
        throw Failure("--component YALNIZ --import ILE KULLANILIR");
    } else if (!c.import.folder.empty() || !c.import.columns.score.empty() ||
               !c.import.columns.id.empty() || !c.import.columns.name.empty() ||
               !c.import.sheetChoice.empty() || c.import.force) {
        throw Failure(
            "--to, --sheet, --score-column, --id-column, --name-column VE --force YALNIZ "
            "--import ILE KULLANILIR");
    }
}

// Grading sections as one class, and lettering marks against a course record.
void CheckCourseCombination(const CommandLine& c) {
    if (c.joint) {
        // Sections are graded jointly only without windows, and a single path would leave nothing
        // to join.
        if (!c.IsBatch()) throw Failure("--joint YALNIZ --accept YA DA --limits ILE KULLANILIR");
        if (c.paths.size() < 2) throw Failure("--joint EN AZ IKI KLASOR ISTER");
    }
    if (c.lettersFrom.empty()) return;
    // The one path here is the sheet of marks, not a folder.
    if (c.paths.size() != 1) {
        throw Failure("--letters-from KAYIT TABLO: TEK BIR NOT TABLOSU VERILMELI");
    }
    // Only --csv, --csv-style, --rules and --rule-set may come with --letters-from, and --csv is
    // required.
    if (c.IsBatch() || c.joint || c.choose || c.excludeBelow || c.exports.csv.empty() ||
        c.exports.NeedsPainting() || !c.exports.summary.empty() || !c.exports.xlsx.empty() ||
        !c.exports.ods.empty() || c.exports.title) {
        throw Failure(
            "--letters-from YALNIZ --csv, --csv-style, --rules VE --rule-set ILE "
            "KULLANILIR; --csv GEREKIR");
    }
}

// Options that make no sense together, or without another.
void CheckCombination(const CommandLine& c, const ParsedArguments& parsed) {
    // The checks run in this order and the first one that fails gives the message, so reordering
    // them changes what the user is told.
    if (c.accept && !c.batchChoice.limits.empty()) {
        throw Failure("--accept ILE --limits BIRLIKTE KULLANILAMAZ");
    }
    if (!c.batchChoice.letterLimits.empty() && c.batchChoice.limits.empty()) {
        throw Failure("--letter-limits YALNIZ --limits ILE KULLANILIR");
    }
    // Given is used rather than the field, so the option is refused without batch mode whatever
    // value it carries.
    if (Given(parsed, "jobs") && !c.IsBatch()) {
        throw Failure("--jobs YALNIZ --accept YA DA --limits ILE KULLANILIR");
    }
    if (c.choose && c.IsBatch()) {
        throw Failure(
            "--choose PENCERELI BIR CALISMA ICINDIR, --accept YA DA --limits ILE "
            "KULLANILAMAZ");
    }
    if (!c.ruleSettings.empty() && c.rules.empty()) {
        throw Failure("--rule-set YALNIZ --rules ILE KULLANILIR");
    }
    if (!c.rules.empty() && c.excludeBelow) {
        throw Failure(
            "--exclude-below --rules ILE KULLANILAMAZ: HESAP DISI NOTLARI KURAL SETI BELIRLER");
    }
    CheckImportCombination(c);
    if (c.exports.title && c.exports.pdf.empty() && c.exports.csv.empty() &&
        c.exports.summary.empty()) {
        throw Failure("--title YALNIZ --pdf, --csv YA DA --summary ILE KULLANILIR");
    }
    // Checked on presence, not on the stored style text, so giving --csv-style without --csv fails
    // whatever its value.
    if (Given(parsed, "csv-style") && c.exports.csv.empty()) {
        throw Failure("--csv-style YALNIZ --csv ILE KULLANILIR");
    }
    CheckCourseCombination(c);
    // Separate runs of several paths would all write the same export files; with --joint,
    // GradeJointly puts each section's exports in its own folder.
    if (c.exports.Any() && c.paths.size() > 1 && !c.joint) {
        throw Failure(
            "--csv, --summary, --chart, --chart-initial VE --pdf TEK KLASOR YA DA "
            "GOREV DOSYASIYLA KULLANILIR");
    }
    // The windowed run opens a single job, so several paths need batch mode.
    if (!c.IsBatch() && c.paths.size() > 1) {
        throw Failure(
            "PENCERELERLE TEK KLASOR YA DA GOREV DOSYASI ACILIR; BIRDEN COKU ICIN "
            "--accept YA DA --limits KULLANIN");
    }
}

// The setters in the order of the table, each with every value given to its option.
CommandLine ApplyOptions(const ParsedArguments& parsed) {
    CommandLine commandLine;
    const std::vector<OptionRow>& options = Options();
    for (std::size_t row = 0; row < options.size(); ++row) {
        // Help and version have no setter, and options not given are skipped.
        if (!options[row].apply || !parsed.given[row]) continue;
        if (!options[row].valueName) {
            options[row].apply(commandLine, "");
            continue;
        }
        // Every value given to the option is passed in turn, so for a setter that assigns, the
        // value applied last stays.
        for (const std::string& value : parsed.values[row]) options[row].apply(commandLine, value);
    }
    // Paths are set before the checks because several checks count them.
    commandLine.paths = parsed.positional;
    CheckCombination(commandLine, parsed);
    return commandLine;
}

// The text broken at blanks into lines that fit beside the option names.
std::string WrappedHelp(const std::string& text) {
    // Words are packed into lines of 49 characters, each new line indented to the help column; a
    // word longer than that is never split and sits on a line of its own.
    const std::string indent(HelpColumn, ' ');
    std::string wrapped;
    std::size_t lineLength = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t blank = std::min(text.find(' ', start), text.size());
        const std::string word = text.substr(start, blank - start);
        // For example, with 45 characters on the line, a 4-letter word would need 45 + 1 + 4 = 50
        // > 49, so it starts a new line.
        if (lineLength > 0 && lineLength + 1 + word.size() > HelpWidth - HelpColumn) {
            wrapped += "\n" + indent;
            lineLength = 0;
        } else if (lineLength > 0) {
            wrapped += ' ';
            ++lineLength;
        }
        wrapped += word;
        lineLength += word.size();
        // Stepping past the blank ends the loop once the last word is taken, since start then
        // exceeds the text's size.
        start = blank + 1;
    }
    return wrapped;
}

}  // namespace

std::string HelpText() {
    std::string text =
        "KULLANIM: delkamo [SECENEKLER] [KLASOR | GOREV DOSYASI]...\n"
        "\n"
        "BIR SINAVIN NOTLARINDAN HARF NOTLARINI (AA BA BB CB CC DC DD F) HESAPLAR.\n"
        "YOL VERILMEZSE CALISMA KLASORUNDEKI DELKAMO.TSK OKUNUR. KLASOR VERILIRSE\n"
        "ONUN DELKAMO.TSK DOSYASI, GOREV DOSYASI VERILIRSE (ADI NE OLURSA OLSUN) O\n"
        "DOSYA OKUNUR; ICINDEKI GORELI YOLLAR GOREV DOSYASININ KLASORUNDEN BASLAR.\n"
        "--accept YA DA --limits ILE PENCERE ACILMAZ, EKRAN GEREKMEZ; BIRDEN COK YOL\n"
        "VERILEBILIR, HER BIRI AYRI ISLENIR.\n"
        "\n"
        "SECENEKLER:\n";
    for (const OptionRow& row : Options()) {
        std::string names = "  ";
        for (const char* name : row.names) {
            // The pointer comparison puts ", " after every name but the last.
            names += Shown(name) + (name == row.names.back() ? "" : ", ");
        }
        if (row.valueName) names += std::string(" ") + row.valueName;
        // The names are padded out to the help column; names that reach it, such as "
        // --letter-limits AA,BA,BB,CB,CC,DC,DD" at 38 characters, put their help on the next line,
        // indented by 30.
        names += names.size() < HelpColumn ? std::string(HelpColumn - names.size(), ' ')
                                           : "\n" + std::string(HelpColumn, ' ');
        text += names + WrappedHelp(row.help) + "\n";
    }
    text +=
        "\n"
        "BIR DERS BASTAN SONA (SINAVLAR, KURAL SETI, BUTUNLEME):\n"
        "  delkamo --import fizik.xlsx --to fizik --component Vize:40\n"
        "          --component Final:60\n"
        "  delkamo --rules bozok-2025 --accept --csv harfler.csv fizik\n"
        "  delkamo --letters-from fizik/SONUC.KAYIT.toml butunleme.xlsx --csv but.csv\n"
        "\n"
        "CIKIS DURUMLARI:\n"
        "  0  SONUC DOSYASI YAZILDI (YA DA YARDIM, SURUM GOSTERILDI, --import YAPILDI)\n"
        "  1  HATA: HATALI GIRDI, HATALI SECENEK, EKRAN YOK, ...\n"
        "  2  OGRETMEN CALISMAYI SONUC YAZMADAN BITIRDI\n";
    return text;
}

CommandLineRead ReadCommandLine(int argc, char** argv) {
    // Skips the program name when there is one; std::min keeps argc 0 from moving past the end.
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    const ParsedArguments parsed = ParseArguments(Syntax(), args);
    CommandLineRead read;
    // Help is honoured even when the other arguments failed to parse, while version is only shown
    // after a clean parse; both end the run with ExitWritten and no CommandLine is applied.
    if (Given(parsed, "help")) {
        std::cout << HelpText();
        read.exitStatus = ExitWritten;
    } else if (!parsed.failed && Given(parsed, "version")) {
        TellOut(std::string(ProgramName) + ' ' + DELKAMO_VERSION);
        TellOut(std::string("PROJE ADRESI: ") + DELKAMO_HOMEPAGE);
        read.exitStatus = ExitWritten;
    } else {
        try {
            // A failed parse is turned into its reason here, so it takes the same path to stderr
            // as a setter's or a check's Failure.
            if (parsed.failed) throw Failure(ParseProblem(parsed, args));
            read.commandLine = ApplyOptions(parsed);
        } catch (const Failure& failure) {
            // Every command-line error ends with a pointer to --help.
            TellError(std::string(failure.what()) + " (YARDIM: delkamo --help)");
            read.exitStatus = ExitFailure;
        }
    }
    return read;
}

}  // namespace delkamo
