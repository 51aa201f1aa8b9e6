/*
 * Makes the PDF in a memory buffer through printTextPages and returns saveFile's reason for the
 * path, or a fixed reason when the pages could not be made.
 */
#include "ui/QtPdfFile.h"

#include "files/SaveFile.h"
#include "ui/QtTextPages.h"

#include <QBuffer>
#include <QPdfWriter>

namespace zw {

std::string savePdf(const std::string& path, const QPageLayout& layout, const std::vector<std::string>& lines)
{
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    {
        // The writer finishes the document when it goes.
        QPdfWriter writer(&document);
        writer.setPageLayout(layout);
        writer.setCreator("ZW3185_Panel");
        if (!printTextPages(writer, lines)) return "the document could not be made";
    }
    // Read only after the writer's scope has ended, so the bytes hold the finished document.
    const QByteArray& bytes = document.data();
    return saveFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace zw
