#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A form sent as "multipart/form-data": text fields and files, in the order added.
class MultipartForm {
public:
    struct Part {
        std::string name;
        std::string data;
        // Set for a file part only.
        std::string fileName;
        std::string contentType;
        bool isFile = false;
    };

    void AddField(std::string name, std::string value) { m_parts.push_back({std::move(name), std::move(value), {}, {}, false}); }
    void AddFile(std::string fieldName, std::string fileName, std::string contentType, const std::vector<std::uint8_t>& bytes)
    {
        m_parts.push_back({std::move(fieldName), std::string(bytes.begin(), bytes.end()), std::move(fileName), std::move(contentType), true});
    }
    const std::vector<Part>& Parts() const { return m_parts; }

private:
    std::vector<Part> m_parts;
};

} // namespace engine
