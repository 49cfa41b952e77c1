// Placeholder until the area's generator lands.
#include "corpus.h"

bool GenerateGroundingCorpus(const QString&, CorpusRandom&, std::vector<CorpusProject>&, QString&)
{
    return true;
}
