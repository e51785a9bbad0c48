#include "platform/modeling/mdf/VNMdfModel.hpp"

#include "messages/FileStatics.hpp"

#include <boost/uuid/nil_generator.hpp>

mdf::core::Model& VNMdfModel::getInstance()
{
    static mdf::core::Model model = mdf::core::Model::create(boost::uuids::nil_uuid());
    return model;
}

VN_FILE_STATICS();
