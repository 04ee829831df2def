// Build tool: writes the English catalogue of the Qt-free side
// (text/LangCatalogue.h) from a Qt Linguist file. Only finished
// translations go in; a text without one is shown in Russian.
// With --missing FILE.ts it lists the texts that have no finished
// translation, one a line as context, then the text, and fails if any.
#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

struct TEntry {
  std::string Context, Source;
  std::optional<std::string> Comment;
  std::string English;
};

std::string Literal(const std::string& s) {
  std::string out = "\"";
  for (const unsigned char c : s) {
    if (c == '\\' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F && c != '?') {
      out += static_cast<char>(c);
    } else {
      // Octal, three digits always, so that no digit after it joins in.
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    }
  }
  return out + "\"";
}

bool Before(const TEntry& a, const TEntry& b) {
  if (a.Context != b.Context) return a.Context < b.Context;
  if (a.Source != b.Source) return a.Source < b.Source;
  return a.Comment.value_or("") < b.Comment.value_or("");
}

}  // namespace

int main(int argc, char* argv[]) {
  const bool missing = argc == 3 && std::string(argv[1]) == "--missing";
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FILE.ts OUT.cpp | --missing FILE.ts\n", argv[0]);
    return 2;
  }
  if (missing) ++argv;
  QFile in(QString::fromLocal8Bit(argv[1]));
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "%s: cannot read\n", argv[1]);
    return 1;
  }
  QXmlStreamReader xml(&in);
  std::vector<TEntry> entries, lacking;
  std::string context;
  TEntry m;
  bool finished = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      const auto name = xml.name();
      if (name == QLatin1String("name")) {
        context = xml.readElementText().toStdString();
      } else if (name == QLatin1String("message")) {
        m = TEntry{context, {}, std::nullopt, {}};
        finished = false;
      } else if (name == QLatin1String("source")) {
        m.Source = xml.readElementText().toStdString();
      } else if (name == QLatin1String("comment")) {
        m.Comment = xml.readElementText().toStdString();
      } else if (name == QLatin1String("translation")) {
        const auto type = xml.attributes().value(QLatin1String("type"));
        finished = type.isEmpty();
        m.English = xml.readElementText().toStdString();
      }
    } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
      if (finished && !m.English.empty())
        entries.push_back(m);
      else
        lacking.push_back(m);
    }
  }
  if (xml.hasError()) {
    std::fprintf(stderr, "%s:%lld: %s\n", argv[1], static_cast<long long>(xml.lineNumber()),
                 xml.errorString().toLocal8Bit().constData());
    return 1;
  }
  std::sort(entries.begin(), entries.end(), Before);
  if (missing) {
    for (const TEntry& e : lacking)
      std::printf("  %s: \"%s\"%s\n", e.Context.c_str(), e.Source.c_str(),
                  e.Comment ? (" (" + *e.Comment + ")").c_str() : "");
    return lacking.empty() ? 0 : 1;
  }

  std::string out =
      "// Made by MakeCatalogue from hashlab_en.ts; do not edit.\n"
      "#include \"text/LangCatalogue.h\"\n\n"
      "const TCatalogueEntry CatalogueEn[] = {\n";
  for (const TEntry& e : entries)
    out += "    {" + Literal(e.Context) + ", " + Literal(e.Source) + ", " +
           (e.Comment ? Literal(*e.Comment) : std::string("nullptr")) + ", " + Literal(e.English) +
           "},\n";
  if (entries.empty()) out += "    {nullptr, nullptr, nullptr, nullptr},\n";
  out += "};\n\nconst std::size_t CatalogueEnSize = " + std::to_string(entries.size()) + ";\n";

  const QString path = QString::fromLocal8Bit(argv[2]);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(out.data(), static_cast<qint64>(out.size())) != static_cast<qint64>(out.size())) {
    std::fprintf(stderr, "%s: cannot write\n", argv[2]);
    return 1;
  }
  return 0;
}
