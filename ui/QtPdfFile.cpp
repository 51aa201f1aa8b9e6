#include "ui/QtPdfFile.h"

#include <cstdio>
#include <filesystem>

namespace zw {

QtPdfFile::QtPdfFile(std::string path, const QPageLayout& layout)
    : path_(std::move(path)), partPath_(path_ + ".part"), writer_(QString::fromStdString(partPath_)),
      pages_(writer_)
{
    writer_.setPageLayout(layout);
    writer_.setCreator("ZW3185_Panel");
}

bool QtPdfFile::begin()
{
    if (pages_.begin()) return true;
    std::remove(partPath_.c_str());
    return false;
}

bool QtPdfFile::end()
{
    std::error_code error;
    if (pages_.end())
        std::filesystem::rename(partPath_, path_, error);
    else
        error = std::make_error_code(std::errc::io_error);
    if (!error) return true;
    std::remove(partPath_.c_str());
    return false;
}

} // namespace zw
