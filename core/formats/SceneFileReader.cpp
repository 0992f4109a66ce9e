/*
 * Reads a scene's row count and stored cells from a parsed XmlConfig and turns them into grid
 * placements, under one set of rules. read() first checks for a project file, then calls
 * rowCount(), which throws on a bad count, then cellEntries(), which parses and orders the
 * entries, then placeCells(), which drops out-of-range and doubled places. Problems go into a
 * caller's list through ProblemList, which caps how many are listed. A Scene keeps only the rows
 * and the well-formed entries, so frames() and placedCells() repeat the placement on demand,
 * without reports.
 */
#include "formats/SceneFileReader.h"

#include "base/Failure.h"
#include "formats/ProjectFile.h"
#include "formats/XmlConfig.h"
#include "model/SceneGrid.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

namespace SceneFileReader {

namespace {

// A damaged file may hold thousands of bad cells; a list of that length
// helps nobody, and it would cost memory out of proportion.
constexpr int MaxProblemsListed = 20;

// Appends at most MaxProblemsListed messages to the caller's list and counts the rest. The
// destructor adds one summary line, so the summary follows every listed problem once the enclosing
// function returns. Copies are deleted because each copy would write its own summary.
class ProblemList
{
public:
    explicit ProblemList(QStringList *out) : m_out(out) {}
    ~ProblemList()
    {
        if (m_out && m_more > 0)
            *m_out << QCoreApplication::translate("SceneFileReader", "и ещё %1 таких же ошибок в ячейках").arg(m_more);
    }
    ProblemList(const ProblemList &) = delete;
    ProblemList &operator=(const ProblemList &) = delete;

    bool wanted() const { return m_out != nullptr; }
    void add(const QString &problem)
    {
        if (!m_out)
            return;
        if (m_listed < MaxProblemsListed) {
            *m_out << problem;
            ++m_listed;
        } else {
            ++m_more;
        }
    }

private:
    QStringList *m_out;
    int m_listed = 0;
    int m_more = 0;
};

// A cell's name is "cell" and its number as QString::number writes it: no
// sign, no leading zero. 0 for any other name.
int cellNumber(QByteArrayView name, int count)
{
    // A bare "cell" or a leading zero is refused, so each number has exactly one spelling. With
    // count 20, "cell12" gives 12, while "cell012" and "cell25" give 0. Stopping as soon as k
    // exceeds count keeps k from overflowing.
    if (!name.startsWith("cell") || name.size() == 4 || name[4] == '0')
        return 0;
    qint64 k = 0;
    for (qsizetype i = 4; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            return 0;
        k = k * 10 + (name[i] - '0');
        if (k > count)
            return 0;
    }
    return int(k);
}

// A whole number written as plain digits, the way the program writes it,
// read without building a text; anything else takes wholeNumber().
std::optional<int> plainDigits(const std::optional<QByteArrayView> &bytes)
{
    // Nine digits at most, so the value stays below 1,000,000,000 and fits in an int. A sign, a
    // space or a missing attribute gives nullopt and sends the caller to wholeNumber().
    if (!bytes || bytes->isEmpty() || bytes->size() > 9)
        return std::nullopt;
    int value = 0;
    for (const char c : *bytes) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<int> wholeNumber(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    // Accepts a sign and surrounding whitespace, so " -3 " reads as -3. A negative number like
    // that is later left out by the bounds check in placeCells.
    const int value = text->trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString shown(const std::optional<QString> &text)
{
    if (!text)
        return QCoreApplication::translate("SceneFileReader", "нет");
    // Shows at most the first 40 characters, in quotes, so a huge attribute cannot flood the
    // message.
    return QLatin1Char('"') + text->left(40) + QLatin1Char('"');
}

} // namespace

int rowCount(const XmlConfig &config)
{
    // A missing count is not an error. The create flag alone chooses between 5 and 0.
    if (!config.contains(u"grid/design/rowcount"))
        return config.boolValue(u"grid/saveoptions/create", false) ? 5 : 0;
    const QString text = config.value(u"grid/design/rowcount");
    const std::optional<int> rows = wholeNumber(text);
    if (!rows || *rows < 0 || *rows > SceneGrid::MaxRows)
        throw Failure(QCoreApplication::translate("SceneFileReader", "число строк сцены \"%1\" — не целое число от 0 до %2")
                          .arg(text.left(40))
                          .arg(SceneGrid::MaxRows));
    return *rows;
}

QVector<Entry> cellEntries(const XmlConfig &config, QStringList *problems)
{
    QVector<Entry> entries;
    ProblemList report(problems);
    // A missing or non-numeric cellcount reads as 0, and then no entries are returned.
    const int count = config.intValue(u"grid/content/cells/cellcount", 0);
    const int cells = config.findElement(u"grid/content/cells");
    if (count <= 0 || cells < 0)
        return entries;
    // Walks the children that actually exist, so the cost follows the file's size and not the
    // stored count.
    for (int child = config.firstChild(cells); child >= 0; child = config.nextSibling(child)) {
        const int k = cellNumber(config.elementNameBytes(child), count);
        if (k < 1 || !config.isFirstOfName(child))
            continue; // not a cell entry, or a repeated name that path lookup never reaches
        // Fast path over the raw bytes. An escaped value or anything other than plain digits falls
        // back to decoding the text.
        std::optional<int> column = plainDigits(config.plainAttributeBytes(child, "column"));
        std::optional<int> row = plainDigits(config.plainAttributeBytes(child, "row"));
        if (!column || !row) {
            const std::optional<QString> columnText = config.attribute(child, u"column");
            const std::optional<QString> rowText = config.attribute(child, u"row");
            column = wholeNumber(columnText);
            row = wholeNumber(rowText);
            if (!column || !row) {
                report.add(QCoreApplication::translate(
                    "SceneFileReader", "ячейка %1: столбец %2 и строка %3 должны быть целыми числами; ячейка пропущена")
                               .arg(k)
                               .arg(shown(columnText), shown(rowText)));
                continue;
            }
        }
        // An entry without a text attribute stores an empty string.
        entries.append(Entry{k, *column, *row, config.attribute(child, u"text").value_or(QString())});
    }
    // Each k is distinct: each number has one spelling, and only the first element of a name is
    // kept. So this order is fully determined.
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.k < b.k; });
    return entries;
}

QVector<Placed> placeCells(const QVector<Entry> &entries, int rows, QStringList *problems)
{
    ProblemList report(problems);
    struct Candidate
    {
        int index;
        int position; // in `entries`, which are in entry order
    };
    std::vector<Candidate> candidates;
    candidates.reserve(size_t(entries.size()));
    for (int i = 0; i < entries.size(); ++i) {
        const Entry &e = entries[i];
        // Rows run from 0 to rows − 1. With rows 0, every entry is reported as outside.
        if (e.column < 0 || e.column >= SceneGrid::Columns || e.row < 0 || e.row >= rows) {
            report.add(QCoreApplication::translate(
                "SceneFileReader", "ячейка %1 (столбец %2, строка %3) — вне таблицы из %4 строк; ячейка пропущена")
                           .arg(e.k)
                           .arg(e.column)
                           .arg(e.row)
                           .arg(rows));
            continue;
        }
        // With 3 columns, column 2 of row 4 gets index 4 × 3 + 2 = 14.
        candidates.push_back(Candidate{e.row * SceneGrid::Columns + e.column, i});
    }
    // Entries are already in k order, so within a run of equal index the first candidate is the
    // lowest-numbered entry, and that entry is the one kept.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
        return a.index != b.index ? a.index < b.index : a.position < b.position;
    });
    QVector<Placed> placed;
    placed.reserve(qsizetype(candidates.size()));
    for (size_t i = 0; i < candidates.size(); ++i) {
        const Entry &e = entries[candidates[i].position];
        if (i > 0 && candidates[i - 1].index == candidates[i].index) {
            report.add(QCoreApplication::translate(
                "SceneFileReader", "ячейка %1 занимает то же место, что ячейка с меньшим номером; ячейка пропущена")
                           .arg(e.k));
            continue;
        }
        placed.append(Placed{candidates[i].index, e.text});
    }
    return placed;
}

Scene read(const XmlConfig &config)
{
    Scene scene;
    scene.projectFile = ProjectFile::isProjectFile(config);
    // A project file returns with rows 0, no cells and no problems.
    if (scene.projectFile)
        return scene;
    scene.rows = rowCount(config);
    scene.cells = cellEntries(config, &scene.problems);
    // Called only for the problems it reports. The placement itself is repeated by frames() and
    // placedCells().
    placeCells(scene.cells, scene.rows, &scene.problems);
    return scene;
}

Scene readFile(const QString &path)
{
    return read(XmlConfig::load(path));
}

QVector<QString> Scene::frames() const
{
    // Starts as rows × Columns empty strings. placeCells keeps only indices below that size.
    QVector<QString> out(rows * SceneGrid::Columns);
    // No problem list is passed, so nothing is reported here.
    for (const Placed &p : placeCells(cells, rows))
        out[p.index] = p.text;
    return out;
}

QVector<Placed> Scene::placedCells() const
{
    return placeCells(cells, rows);
}

} // namespace SceneFileReader
