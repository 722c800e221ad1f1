// The floor velmora-cli's --jsonl answers are measured against: each line of standard input holds a request, a tab
// and a command's answer to it. The request is parsed as the commands parse theirs and the answer's bytes are
// written out, through the same line reading and threads: the cost of reading and writing that JSON with no
// calculation and no building of the answer. Run by jsonl_benchmark.py.
#include "cli/json_lines.h"

#include <QCoreApplication>

#include <variant>

int main(int argc, char* argv[]) {
    const QCoreApplication app(argc, argv);
    return AnswerJsonLines([](const QByteArray& line, std::string& out) -> std::optional<LineFailure> {
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0) {
            return LineFailure{2, QStringLiteral("a line must hold a request, a tab and its answer")};
        }
        auto parsed = ParseJsonObject(line.first(tab));
        if (auto* failure = std::get_if<LineFailure>(&parsed)) {
            return *failure;
        }
        out.append(line.constData() + tab + 1, static_cast<std::size_t>(line.size() - tab - 1));
        return std::nullopt;
    });
}
